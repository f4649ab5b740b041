#pragma once
// The drives the recorder may be: the mounted block devices in mount order, each with the
// volume label udev publishes for it. Both sources are folders and files of the system that
// tests replace: a folder stands for the drive, a file for its block device.

#include <memory>
#include <string>
#include <vector>

struct TKorzenieNapedow {
    // Links named by volume label (a blank as "\x20") to the labelled block devices.
    std::string katalogEtykiet = "/dev/disk/by-label";
    // The process's mount table.
    std::string tablicaMontowan = "/proc/self/mountinfo";
};

// The system's roots, unless the environment names others (ZORV_RECORDER_BY_LABEL,
// ZORV_RECORDER_MOUNTINFO: a fake recorder drive for trying the program without one).
TKorzenieNapedow DomyslneKorzenieNapedow();

class TNapedyRejestratora {
public:
    // zmianyMontowan: where the kernel tells that the mount table changed; empty: the table
    // itself.
    explicit TNapedyRejestratora(TKorzenieNapedow korzenie = DomyslneKorzenieNapedow(), std::string zmianyMontowan = {});

    // The mount points of block devices, in mount order, without a trailing '/'.
    std::vector<std::string> PobierzListeNapedow() const;
    // The label of each drive as it is now: empty when none can be had (not mounted any more,
    // no label).
    std::vector<std::string> PobierzEtykietyNapedow(const std::vector<std::string>& napedy) const;
    // The block device mounted at a drive root, resolved; empty when it is not mounted.
    std::string UrzadzenieNapedu(const std::string& naped) const;

    const TKorzenieNapedow& Korzenie() const { return korzenie_; }

    // Whether a drive may have been mounted, unmounted or labelled since the last question: the
    // kernel's notes on the mount table and on the label folder are asked, not the file system.
    // True at the first question, and always for a source that cannot be watched (a mount
    // table that is a plain file, a label folder that does not exist).
    bool MoglySieZmienic();

    // A mount-table path with its octal escapes (\040 blank) decoded.
    static std::string OdkodujMontowanie(const std::string& pole);
    // A by-label name with its hex escapes (\x20 blank) decoded.
    static std::string OdkodujEtykiete(const std::string& nazwa);

private:
    struct Montowanie {
        std::string punkt;
        std::string zrodlo;
    };
    std::vector<Montowanie> CzytajMontowania() const;

    struct TObserwacja;

    TKorzenieNapedow korzenie_;
    std::string zmianyMontowan_;
    std::shared_ptr<TObserwacja> obserwacja_;
};
