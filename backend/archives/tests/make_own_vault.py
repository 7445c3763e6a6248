#!/usr/bin/python3
"""Writes an archive of the older own layout, independently of the program's reader.

The payload is a ZIP archive (zipfile) of the given entries; the key comes from Argon2id
(argon2-cffi, hash_secret_raw), the payload is sealed with AES-256-GCM (cryptography's AESGCM)
with the header bytes as associated data. Prints one JSON line: the header record, the payload's
SHA-256 and the offsets of salt, nonce and ciphertext.

  make_own_vault.py OUT --password PW [--m 64 --t 1 --p 2] [--layout-version 1]
                    [--array] [--header-version 1] [--source-email x] [--folders A,B]
                    [--entry NAME=TEXT ...] [--dir DIR] [--declare-longer NAME]
                    [--raw-payload TEXT]
"""
import argparse
import hashlib
import io
import json
import os
import struct
import sys
import zipfile

from argon2.low_level import Type, hash_secret_raw
from cryptography.hazmat.primitives.ciphers.aead import AESGCM


def zip_payload(entries, directory, declare_longer):
    buffer = io.BytesIO()
    with zipfile.ZipFile(buffer, "w", zipfile.ZIP_DEFLATED) as archive:
        for name, data in entries:
            archive.writestr(name, data)
        if directory:
            for root, _dirs, files in sorted(os.walk(directory)):
                for file_name in sorted(files):
                    path = os.path.join(root, file_name)
                    archive.write(path, os.path.relpath(path, directory))
    payload = bytearray(buffer.getvalue())
    if declare_longer:
        # The central directory record of the entry claims ten bytes more than its data hold.
        offset = payload.find(b"PK\x01\x02")
        while offset >= 0:
            name_length = struct.unpack_from("<H", payload, offset + 28)[0]
            name = payload[offset + 46:offset + 46 + name_length].decode()
            if name == declare_longer:
                size = struct.unpack_from("<I", payload, offset + 24)[0]
                struct.pack_into("<I", payload, offset + 24, size + 10)
            offset = payload.find(b"PK\x01\x02", offset + 4)
    return bytes(payload)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("out")
    parser.add_argument("--password", required=True)
    parser.add_argument("--m", type=int, default=64)
    parser.add_argument("--t", type=int, default=1)
    parser.add_argument("--p", type=int, default=2)
    parser.add_argument("--layout-version", type=int, default=1)
    parser.add_argument("--header-version", type=int, default=1)
    parser.add_argument("--source-email", default="anna@example.org")
    parser.add_argument("--folders", default="INBOX,Sent")
    parser.add_argument("--array", action="store_true")
    parser.add_argument("--entry", action="append", default=[])
    parser.add_argument("--dir")
    parser.add_argument("--declare-longer")
    parser.add_argument("--raw-payload")  # these bytes sealed in place of a ZIP archive
    args = parser.parse_args()

    record = {
        "version": args.header_version,
        "algorithm": "AES-256-GCM",
        "kdf": "Argon2id",
        "kdf_m_cost": args.m,
        "kdf_t_cost": args.t,
        "kdf_p_cost": args.p,
        "content_type": "zip",
        "created": "2024-03-05T14:07:09+00:00",
        "app_version": "1.4.2",
        "source_email": args.source_email,
        "folders": [f for f in args.folders.split(",") if f],
    }
    header = json.dumps(list(record.values()) if args.array else record, ensure_ascii=False).encode()
    entries = [(e.split("=", 1)[0], e.split("=", 1)[1].encode()) for e in args.entry]
    payload = args.raw_payload.encode() if args.raw_payload is not None else zip_payload(entries, args.dir, args.declare_longer)

    salt = os.urandom(32)
    nonce = os.urandom(12)
    key = hash_secret_raw(args.password.encode(), salt, time_cost=args.t, memory_cost=args.m,
                          parallelism=args.p, hash_len=32, type=Type.ID, version=19)
    sealed = AESGCM(key).encrypt(nonce, payload, header)
    with open(args.out, "wb") as out:
        out.write(b"KOVAULT\0" + struct.pack("<HI", args.layout_version, len(header)) + header)
        out.write(salt + nonce + sealed)
    h = len(header)
    json.dump({"header": record, "payload_sha256": hashlib.sha256(payload).hexdigest(),
               "salt": 14 + h, "nonce": 46 + h, "ciphertext": 58 + h}, sys.stdout)
    print()


if __name__ == "__main__":
    main()
