"""Writes the ZIP files of the import tests: make_zips.py <kind> <output.zip>."""
import struct
import sys
import zipfile


def info(name, mode=None):
    entry = zipfile.ZipInfo(name)
    entry.compress_type = zipfile.ZIP_DEFLATED
    if mode is not None:
        entry.create_system = 3
        entry.external_attr = mode << 16
    return entry


def mixed(out):
    with zipfile.ZipFile(out, "w") as z:
        for name in ["Inbox\\1.eml", "Inbox/2.eml", "../x.eml", "/y.eml", "C:/z.eml", "a/./b.eml", "photo.jpg",
                     ".uidvalidity", "x.backup_info", "Notes.TXT", "tab\there.eml"]:
            z.writestr(info(name), "content of " + name)
        z.writestr(info("s.eml", 0o120777), "/etc/passwd")
        z.writestr(info("Sent/", 0o40755), "")
        z.writestr(info("1.eml"), "first")
        z.writestr(info("1.eml"), "second")


def patched(out, find, replace):
    with open(out, "rb") as f:
        data = f.read()
    with open(out, "wb") as f:
        f.write(data.replace(find, replace))


def cp437(out):
    with zipfile.ZipFile(out, "w") as z:
        z.writestr(info("Q-Gr.eml"), "cp437")
    patched(out, b"Q-Gr.eml", b"\x81-Gr.eml")  # "ü" in code page 437, without the UTF-8 flag


def pdf_only(out):
    with zipfile.ZipFile(out, "w") as z:
        z.writestr(info("doc.pdf"), "%PDF-1.4")


def bzip2(out):
    with zipfile.ZipFile(out, "w") as z:
        z.writestr("a.eml", "bzip2 data", compress_type=zipfile.ZIP_BZIP2)


def many(out):
    with zipfile.ZipFile(out, "w", compression=zipfile.ZIP_STORED) as z:
        for i in range(200_001):
            z.writestr("%d.jpg" % i, "")


def empty_then_large(out):
    with zipfile.ZipFile(out, "w") as z:
        z.writestr(info("empty.eml"), "")
        z.writestr(info("large.eml"), "x")


def damaged(out, how):
    """A good entry, then one whose declared size is too small (how == "long") or whose CRC is wrong."""
    body = bytes(range(256)) * 800  # 200 KiB, read in several chunks
    with zipfile.ZipFile(out, "w") as z:
        z.writestr(info("ok.eml"), "fine")
        z.writestr(info("bad.eml"), body)
        bad = z.getinfo("bad.eml")
    crc, size = bad.CRC, bad.file_size
    new_crc, new_size = (crc, 100 * 1024) if how == "long" else (crc ^ 1, size)
    # The CRC and both sizes sit together in the local header and in the central directory.
    old = struct.pack("<III", crc, bad.compress_size, size)
    patched(out, old, struct.pack("<III", new_crc, bad.compress_size, new_size))


def shared(out):
    """2,000 mail entries whose central records all name the one local record of 1 MiB."""
    with zipfile.ZipFile(out, "w") as z:
        z.writestr(info("0.eml"), b"Subject: zeros\r\n\r\n" + bytes(1 << 20))
    with open(out, "rb") as f:
        data = f.read()
    end = data.rindex(b"PK\5\6")
    size, offset = struct.unpack_from("<II", data, end + 12)
    record = data[offset:offset + size]
    name_length = struct.unpack_from("<H", record, 28)[0]
    records = [record[:28] + struct.pack("<H", len(n)) + record[30:46] + n for n in (b"%d.eml" % i for i in range(2000))]
    assert record[46:46 + name_length] == b"0.eml" and len(record) == 46 + name_length
    central = b"".join(records)
    with open(out, "wb") as f:
        f.write(data[:offset] + central + struct.pack("<IHHHHIIH", 0x06054B50, 0, 0, 2000, 2000, len(central), offset, 0))


def long_name(out):
    """A mail entry whose name is longer than a file system takes, between two that fit."""
    with zipfile.ZipFile(out, "w") as z:
        z.writestr(info("1.eml"), "first")
        z.writestr(info("x" * 300 + ".eml"), "too long a name")
        z.writestr(info("Inbox/" + "y" * 300 + "/3.eml"), "too long a folder")
        z.writestr(info("2.eml"), "second")


KINDS = {"shared": shared, "long_name": long_name, "mixed": mixed, "cp437": cp437, "pdf": pdf_only, "bzip2": bzip2, "many": many,
         "empty_then_large": empty_then_large,
         "long": lambda out: damaged(out, "long"), "crc": lambda out: damaged(out, "crc")}

KINDS[sys.argv[1]](sys.argv[2])
