"""Synthetic mail for the benchmarks: messages whose headers and bodies are words of Debian's
wamerican list (/usr/share/dict/words), the same for the same seed, written as one MBOX file, as
EML files or as a Maildir. Dates fall between 2023 and 2025 (so "2024-05" finds about a 36th).
With --mixed the messages are as varied as a real mailbox: plain text, HTML only, or both as
multipart/alternative (quoted-printable or base64), and two in five subjects in other scripts
(Cyrillic, Greek, Arabic, Hebrew, Devanagari, Thai, Chinese, Korean) as RFC 2047 encoded words.
Prints the five benchmark queries as JSON: one word, two words, a prefix, "2024-05", no hit.

  mail_corpus.py mbox OUT.mbox COUNT [--body BYTES] [--attach-every N] [--mixed]
  mail_corpus.py eml DIR COUNT [...]        (DIR/<n>.eml)
  mail_corpus.py maildir DIR COUNT [...]    (DIR/cur, DIR/new, DIR/tmp)
"""
import argparse
import base64
import quopri
import json
import os
import random
import re
from datetime import datetime, timedelta, timezone
from email.utils import format_datetime

WORDS = [w for w in (line.strip() for line in open("/usr/share/dict/words", encoding="utf-8"))
         if re.fullmatch(r"[a-z]{3,12}", w)]


# Letters of other scripts: subjects of pseudo-words made of them.
SCRIPTS = [(0x0430, 0x044F), (0x03B1, 0x03C9), (0x0627, 0x064A), (0x05D0, 0x05EA), (0x0915, 0x0939),
           (0x0E01, 0x0E2E), (0x4E00, 0x4FFF), (0xAC00, 0xAD00)]


def foreign_subject(rng):
    low, high = rng.choice(SCRIPTS)
    word = lambda: "".join(chr(rng.randint(low, high)) for _ in range(rng.randint(2, 7)))
    text = " ".join(word() for _ in range(rng.randint(2, 6)))
    return "=?UTF-8?B?" + base64.b64encode(text.encode()).decode() + "?="


def mixed_body(rng, words, body_bytes):
    """The content headers and body of a plain, an HTML-only or an alternative message."""
    paragraphs, size = [], 0
    while size < body_bytes:
        paragraphs.append(words(rng.randint(8, 40)))
        size += len(paragraphs[-1]) + 2
    text = "\n\n".join(paragraphs) + "\n"
    html = "<html><body>" + "".join(f"<p>{p}</p>\n" for p in paragraphs) + "</body></html>\n"
    kind = rng.random()
    if kind < 0.6:
        return "Content-Type: text/plain; charset=utf-8\n", text
    if kind < 0.75:
        encoded = quopri.encodestring(html.encode()).decode()
        return "Content-Type: text/html; charset=utf-8\nContent-Transfer-Encoding: quoted-printable\n", encoded
    alt = (f"--a\nContent-Type: text/plain; charset=utf-8\n\n{text}--a\nContent-Type: text/html; charset=utf-8\n"
           f"Content-Transfer-Encoding: base64\n\n{base64.encodebytes(html.encode()).decode()}--a--\n")
    return 'Content-Type: multipart/alternative; boundary="a"\n', alt


def message(rng, i, body_bytes, attach, mixed=False):
    words = lambda n: " ".join(rng.choice(WORDS) for _ in range(n))
    start = datetime(2023, 1, 1, tzinfo=timezone.utc)
    date = start + timedelta(seconds=rng.randrange(3 * 365 * 86400))
    sender = rng.choice(WORDS)
    header = (f"From: {sender.title()} {rng.choice(WORDS).title()} <{sender}@example.com>\n"
              f"To: {rng.choice(WORDS).title()} <{rng.choice(WORDS)}@example.org>\n"
              f"Subject: {subject(rng, words, mixed)}\n"
              f"Date: {format_datetime(date)}\n"
              f"Message-ID: <m{i}@example.com>\nMIME-Version: 1.0\n")
    if mixed:
        return mixed_message(rng, header, words, body_bytes, attach), date
    lines, size = [], 0
    while size < body_bytes:
        line = words(10)
        lines.append(line)
        size += len(line) + 1
    body = "\n".join(lines) + "\n"
    if not attach:
        return header + "Content-Type: text/plain; charset=us-ascii\n\n" + body, date
    data = base64.encodebytes(rng.randbytes(rng.randint(20_000, 200_000))).decode()
    return (header + 'Content-Type: multipart/mixed; boundary="b"\n\n--b\nContent-Type: text/plain\n\n' + body +
            '--b\nContent-Type: application/octet-stream; name="data.bin"\nContent-Transfer-Encoding: base64\n'
            'Content-Disposition: attachment; filename="data.bin"\n\n' + data + "--b--\n"), date


def subject(rng, words, mixed):
    if mixed and rng.random() < 0.4:
        return foreign_subject(rng)
    return words(rng.randint(2, 7)).capitalize()


def mixed_message(rng, header, words, body_bytes, attach):
    content, body = mixed_body(rng, words, rng.randint(body_bytes // 4, body_bytes * 2))
    if not attach:
        return header + content + "\n" + body
    data = base64.encodebytes(rng.randbytes(rng.randint(20_000, 200_000))).decode()
    return (header + 'Content-Type: multipart/mixed; boundary="b"\n\n--b\n' + content + "\n" + body +
            '--b\nContent-Type: application/pdf; name="report.pdf"\nContent-Transfer-Encoding: base64\n'
            'Content-Disposition: attachment; filename="report.pdf"\n\n' + data + "--b--\n")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("form", choices=["mbox", "eml", "maildir"])
    parser.add_argument("out")
    parser.add_argument("count", type=int)
    parser.add_argument("--body", type=int, default=100)
    parser.add_argument("--attach-every", type=int, default=0)
    parser.add_argument("--seed", type=int, default=7)
    parser.add_argument("--mixed", action="store_true")
    a = parser.parse_args()
    rng = random.Random(a.seed)
    if a.form == "mbox":
        out = open(a.out, "w", encoding="utf-8")
    elif a.form == "maildir":
        for sub in ("cur", "new", "tmp"):
            os.makedirs(os.path.join(a.out, sub), exist_ok=True)
    else:
        os.makedirs(a.out, exist_ok=True)
    for i in range(a.count):
        text, date = message(rng, i, a.body, a.attach_every > 0 and i % a.attach_every == 0, a.mixed)
        if a.form == "mbox":
            body = re.sub(r"(?m)^(>*From )", r">\1", text.split("\n\n", 1)[1])
            out.write(f"From m{i}@example.com {date.strftime('%a %b %d %H:%M:%S %Y')}\n"
                      f"{text.split(chr(10) + chr(10), 1)[0]}\n\n{body}\n")
        elif a.form == "maildir":
            with open(os.path.join(a.out, "cur", f"{1700000000 + i}.M{i}P1.bench:2,S"), "w") as f:
                f.write(text)
        else:
            with open(os.path.join(a.out, f"{i}.eml"), "w") as f:
                f.write(text)
    if a.form == "mbox":
        out.close()
    q = random.Random(a.seed + 1)
    one, two = q.choice(WORDS[:20000]), q.choice(WORDS[:20000])
    print(json.dumps({"one word": one, "two words": f"{one} {two}", "prefix": one[:3], "month": "2024-05",
                      "no hit": "zzqxv"}))


if __name__ == "__main__":
    main()
