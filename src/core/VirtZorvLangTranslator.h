#pragma once
// The model's own text lookup: one per model, shared by its parameters with value texts. It
// reads the language file itself, lazily, at the first translation after the file was named.
//
// A language file is lines of a key, "=" and the text; the first line that starts with the key
// and "=" wins. Lines are taken in entries of at most 499 characters, a longer line going on in
// the next entry, and keys that no line has answer the key with " -Err in transl.".
//
// The files are single-byte Windows text and are turned into UTF-8 as they are read, so the
// texts are UTF-8 like every other string of the program. A file that is already valid UTF-8
// (plain ASCII among them) is kept as it is, without a leading byte-order mark; any other file
// is read in the Windows code page of its language, found by a word in the file name
// ("Russian.lng": Windows-1251, "German.lng": Windows-1252), and in Windows-1250, the code page
// of the Central European languages, when the name names none.

#include <string>
#include <vector>

class TVirtZorvLangTranslator {
public:
    explicit TVirtZorvLangTranslator(const std::string& fileName);

    // Nothing is read here: the next Translate rereads the file. An empty name keeps the texts
    // read before.
    void SetLanguageFileName(const std::string& fileName);
    std::string GetLanguageFileName() const { return fileName_; }

    std::string Translate(const std::string& key);

    // The iconv name of the code page a non-UTF-8 language file of this name is read in.
    static std::string CharsetForFile(const std::string& fileName);

private:
    void Load();

    std::vector<std::string> lines_;
    std::string fileName_;
    bool reloadPending_ = true;
    bool loaded_ = false;
};
