#pragma once
// Qt's own texts (the standard buttons Yes/No/OK/Cancel, the file dialogs) in the language of
// the program's language file: Qt's translation of that language is installed in place of the
// previous one. A language Qt has no translation for leaves Qt's own English. Qt's default
// locale takes the language as well, its numbers kept as the program writes them.

#include <QString>
#include <memory>
#include <string>

class QTranslator;

class TTlumaczeniaQt {
public:
    // katalog: where Qt's translations are; empty: Qt's own folder for them.
    explicit TTlumaczeniaQt(QString katalog = {});
    ~TTlumaczeniaQt();
    TTlumaczeniaQt(const TTlumaczeniaQt&) = delete;
    TTlumaczeniaQt& operator=(const TTlumaczeniaQt&) = delete;

    // The program's language file changed.
    void UstawPlikJezyka(const std::string& plik);
    // The language whose translation is installed; empty when none is.
    const std::string& Jezyk() const { return jezyk_; }

private:
    void Usun();

    QString katalog_;
    std::string jezyk_;
    std::unique_ptr<QTranslator> tlumacz_;
};
