#!/usr/bin/env bash
# Makes the update packages that zip tools write, once, into this folder; the tests read the
# packages committed beside this script, so they need none of the tools.
# Needs zip, 7z (p7zip-full), bsdtar (libarchive-tools), zipalign and python3.
#     bash tests/update/pakiety-narzedzi/zrob.sh
set -euo pipefail
cel="$(cd "$(dirname "$0")" && pwd)"
haslo="test-password-9"  # the tests' package password
praca="$(mktemp -d)"
trap 'rm -rf "$praca"' EXIT
cd "$praca"

# One entry of each kind, laid out as the tests' own packages lay them (tests/update/PakietyTestowe.cpp),
# with images of 1 KB that deflate.
python3 - <<'PY'
def znacznik(pierwszy, tekst):
    return bytes([pierwszy]) + tekst.encode().ljust(30, b"\0")
data = bytes([17, 5, 2020 >> 8, 2020 & 0xFF, 10, 20, 30])
obraz = bytes((i * 7) % 13 for i in range(1024))
dl = len(obraz).to_bytes(4, "little")
open("c.bin", "wb").write(znacznik(21, "QOWtryskFirmwareObraz") + bytes([0xEE, 11, 3]) + data
                          + bytes([5, 2, 1, 0xEE]) + dl + obraz)
open("o.bin", "wb").write(znacznik(18, "QOOBDFirmwareObraz") + bytes([0xEE, 2, 1]) + data
                          + bytes([0xEE, 0xEE, 3, 0xEE]) + dl + obraz)
open("r.bin", "wb").write(znacznik(0x5A, "QORejestratorFirmwareObraz") + bytes([1, 23, 7]) + data + obraz)
PY
touch -d "2020-05-17 10:20:30" c.bin o.bin r.bin
wpisy=(c.bin o.bin r.bin)
rm -f "$cel"/*.fpg

zip -q -P "$haslo" "$cel/zip-P.fpg" "${wpisy[@]}"
zip -q -0 -P "$haslo" "$cel/zip-0.fpg" "${wpisy[@]}"
zip -q -9 -P "$haslo" "$cel/zip-9.fpg" "${wpisy[@]}"
zip -q -fz -P "$haslo" "$cel/zip-fz.fpg" "${wpisy[@]}"
zip -q -Z bzip2 -P "$haslo" "$cel/zip-bzip2.fpg" "${wpisy[@]}"
echo "Zorv firmware" | zip -q -z -P "$haslo" "$cel/zip-komentarz.fpg" "${wpisy[@]}"
# Through a pipe both ways: one entry named "-", its sizes in a descriptor after its data.
zip -q -P "$haslo" - - < c.bin | cat > "$cel/zip-potok.fpg"

python3 - "$cel" <<'PY'
import sys, zipfile
cel = sys.argv[1]
for nazwa, metoda in (("deflate", zipfile.ZIP_DEFLATED), ("stored", zipfile.ZIP_STORED),
                      ("bzip2", zipfile.ZIP_BZIP2)):
    with zipfile.ZipFile(f"{cel}/python-{nazwa}.fpg", "w", metoda) as z:
        for wpis in ("c.bin", "o.bin", "r.bin"):
            z.write(wpis)
with zipfile.ZipFile(f"{cel}/python-zip64.fpg", "w", zipfile.ZIP_DEFLATED) as z:
    for wpis in ("c.bin", "o.bin", "r.bin"):
        with open(wpis, "rb") as f, z.open(zipfile.ZipInfo.from_file(wpis), "w", force_zip64=True) as w:
            w.write(f.read())
PY

7z a -bso0 -tzip -p"$haslo" -mem=ZipCrypto "$cel/7z-zipcrypto.fpg" "${wpisy[@]}"
7z a -bso0 -tzip -mx9 "$cel/7z-mx9.fpg" "${wpisy[@]}"
bsdtar --format zip -cf "$cel/bsdtar.fpg" "${wpisy[@]}"
bsdtar --format zip --options zip:encryption=zipcrypt --passphrase "$haslo" -cf "$cel/bsdtar-zipcrypt.fpg" "${wpisy[@]}"
# Written to a pipe, bsdtar pads the archive with zero bytes to its block of 10,240 bytes.
bsdtar --format zip -cf - "${wpisy[@]}" > "$cel/bsdtar-blok.fpg"
bsdtar --format zip --options zip:encryption=zipcrypt --passphrase "$haslo" -cf - "${wpisy[@]}" \
    > "$cel/bsdtar-zipcrypt-blok.fpg"
# A copy padded with zero bytes to a block of 4,096, as one stored in blocks comes back.
cp "$cel/zip-P.fpg" "$cel/zip-P-blok4096.fpg"
truncate -s %4096 "$cel/zip-P-blok4096.fpg"
# zipalign ends a stored entry's extra fields in up to 3 zero bytes, so that its data start on
# a multiple of 4.
zip -q -0 -P "$haslo" niewyrownany.zip "${wpisy[@]}"
zipalign -f 4 niewyrownany.zip "$cel/zipalign.fpg"
# A zip stored as it is, as zip stores a .zip, in a package in the clear: its end record lies
# among the package's last bytes, where the zip library looks for the package's own.
zip -q wewnetrzny.zip c.bin
zip -q "$cel/zip-zagniezdzony.fpg" "${wpisy[@]}" wewnetrzny.zip
ls -l "$cel"/*.fpg
