#!/usr/bin/env python3
"""Writes small mail files built to hit one structure of the readers each, for the hostile tests.

Usage: make_hostile.py KIND OUT_FILE [COUNT]

  pst-rows        a PST whose 16 folders share one contents table of COUNT (1,000,000) rows that all
                  name one message
  pst-embed       a PST message whose attachment table has COUNT (6) rows, each embedding the message itself
  pst-attach      a PST message with COUNT (1,000) attachments that all hold one 8 MB attachment's data
  pst-recipients  a PST message whose recipient table has COUNT (1,000,000) rows
  pst-items       a PST of an appointment whose recipient table has COUNT (1,000,000) rows and a contact
                  whose attachment table has as many rows naming one attachment that is no photo, then
                  one naming its photo
  pst-size        a PST of one message whose size property is COUNT (4,294,967,040) bytes
  pst-folders     a PST of COUNT (300,000) folders below its root, each holding one message
  pst-one-folder  a PST of one folder of COUNT (300,000) messages, the control of pst-folders
  pst-empty-table a PST of a folder "Inbox" listing one message and a folder "Emptytable" whose contents
                  table has no rows, below which the node tree holds COUNT (5) messages
  pst-deep        a PST of a chain of COUNT (10,000) folders, each the only subfolder of the one before,
                  the last holding one message
  olm-attach      an OLM message that lists one 300 MiB attachment COUNT (50) times
  olm-calendar    an OLM of COUNT (20,000) calendar files that share one 8 MiB record
  olm-messages    an OLM of COUNT (2,000) message files that share one 8 MiB record
  olm-body        an OLM message of COUNT (200) MiB of body text
  olm-amp         an OLM message whose sender's name is COUNT (6,700,000) escaped ampersands, 33.5 MB
  olm-items       an OLM of an appointment with COUNT (1,000,000) attendees of their own, and of COUNT / 500 contacts
                  that all show one photo of 8 MB
  zip-shared      an OLM of COUNT (200) message files that share one record of 64 KiB
  mbox-zeros      an MBOX of one message: a header, 6 KiB of text and COUNT (900) MiB of zeros (a sparse file)
  eml-zeros       the same as one EML file
  eml-padding     an EML of a base64 text part of COUNT (250) MiB of "="
  eml-invalid     an EML of a base64 text part of COUNT (100) MiB of "!", no base64 letter
  mbox-big        an MBOX of 10,000 short messages and among them one of a text, COUNT (200) MiB of
                  attached data and a text after it
  mbox-mib        an MBOX of COUNT (200) messages of a text, 1 MiB of attached data and a text after
                  it, the control of mbox-big

The PST files are of the Unicode layout with 512-byte pages and no encoding; they hold only what the
readers look at: the header, the two B-trees, heaps with property and table contexts, subnode blocks
and XBLOCKs. Repetition costs nothing in them: an XBLOCK may name one data block many times, and
many subnodes may name one block.
"""
import struct
import sys
import uuid
import zipfile
import zlib

PAGE = 512
BLOCK_MAX = 8176
MESSAGES = "Accounts/anna@example.org/com.microsoft.__Messages/Inbox"


class Pst:
    def __init__(self):
        self.blocks = []  # (bid, bytes)
        self.nodes = []  # (nid, data bid, subnode bid, parent nid)
        self.next_bid = 4

    def block(self, data, internal=False):
        assert len(data) <= 65535
        bid = self.next_bid | (2 if internal else 0)
        self.next_bid += 4
        self.blocks.append((bid, data))
        return bid

    def node(self, nid, data, sub=0, parent=0):
        self.nodes.append((nid, data, sub, parent))

    def subnodes(self, entries):
        """An SLBLOCK of (nid, data bid, subnode bid), or an SIBLOCK over several when they are many."""
        per = (BLOCK_MAX - 8) // 24
        leaves = []
        for at in range(0, len(entries), per):
            part = entries[at:at + per]
            leaves.append((part[0][0], self.block(struct.pack("<BBHI", 2, 0, len(part), 0)
                                                  + b"".join(struct.pack("<QQQ", *e) for e in part), True)))
        if len(leaves) == 1:
            return leaves[0][1]
        return self.block(struct.pack("<BBHI", 2, 1, len(leaves), 0) + b"".join(struct.pack("<QQ", *l) for l in leaves), True)

    def data_tree(self, block, times, *more):
        """A data tree that holds one data block `times` times over, then the blocks `more`."""
        sizes = dict((bid, len(data)) for bid, data in self.blocks)
        listed = [block] * times + list(more)
        per = (BLOCK_MAX - 8) // 8
        xblocks = []
        for at in range(0, len(listed), per):
            part = listed[at:at + per]
            xblocks.append(self.block(struct.pack("<BBHI", 1, 1, len(part), sum(sizes[b] for b in part))
                                      + b"".join(struct.pack("<Q", b) for b in part), True))
        if len(xblocks) == 1:
            return xblocks[0]
        total = sum(sizes[b] for b in listed)
        return self.block(struct.pack("<BBHI", 1, 2, len(xblocks), total) + b"".join(struct.pack("<Q", x) for x in xblocks), True)

    def write(self, path, least_size=0):
        out = bytearray(1024)
        placed = {}
        for bid, data in self.blocks:
            at = -(-len(out) // 64) * 64
            out.extend(b"\0" * (at - len(out)))
            placed[bid] = (at, len(data))
            out.extend(data)
        page_bid = [0x100000]

        def page(entries, size, level, kind):
            at = -(-len(out) // PAGE) * PAGE
            out.extend(b"\0" * (at + PAGE - len(out)))
            body = b"".join(entries)
            out[at:at + len(body)] = body
            out[at + 488:at + 492] = bytes([len(entries), 488 // size, size, level])
            out[at + 496] = out[at + 497] = kind
            page_bid[0] += 4
            out[at + 504:at + 512] = struct.pack("<Q", page_bid[0])
            return (page_bid[0], at)

        def tree(entries, size, kind):
            """B-tree pages over (key, leaf entry) sorted by key; answers the root's (bid, ib)."""
            per = 488 // size
            level = [(entries[i][0], page([e for _, e in entries[i:i + per]], size, 0, kind)) for i in range(0, len(entries), per)]
            depth = 0
            while len(level) > 1:
                depth += 1
                level = [(level[i][0], page([struct.pack("<QQQ", key, bid, ib) for key, (bid, ib) in level[i:i + 20]], 24, depth, kind))
                         for i in range(0, len(level), 20)]
            return level[0][1]

        blocks = sorted((bid, struct.pack("<QQHHI", bid, at, size, 2, 0)) for bid, (at, size) in placed.items())
        nodes = sorted((nid, struct.pack("<QQQII", nid, data, sub, parent, 0)) for nid, data, sub, parent in self.nodes)
        bbt = tree(blocks, 24, 0x80)
        nbt = tree(nodes, 32, 0x81)
        out.extend(b"\0" * max(0, least_size - len(out)))
        out[0:4] = b"!BDN"
        out[8:10] = b"SM"
        struct.pack_into("<HHBB", out, 10, 23, 19, 1, 1)
        struct.pack_into("<QQ", out, 216, *nbt)
        struct.pack_into("<QQ", out, 232, *bbt)
        with open(path, "wb") as f:
            f.write(out)


def heap(client, allocs):
    """A heap-on-node in one block; its user root is the first allocation (heap id 0x20)."""
    body = bytearray(12)
    starts = []
    for a in allocs:
        starts.append(len(body))
        body.extend(a)
    starts.append(len(body))
    if len(body) % 2:
        body.append(0)
    struct.pack_into("<HBBII", body, 0, len(body), 0xEC, client, 0x20, 0)
    body.extend(struct.pack("<HH", len(allocs), 0) + b"".join(struct.pack("<H", s) for s in starts))
    return bytes(body)


def hid(index):
    return index << 5


def utf16(text):
    return text.encode("utf-16-le")


def property_context(props):
    """props: (id, type, value): an int for the inline types, bytes for others, ("nid", n) for a subnode."""
    allocs = [None, None]
    records = []
    for pid, ptype, value in sorted(props):
        if isinstance(value, int):
            ref = value
        elif isinstance(value, tuple):
            ref = value[1]
        else:
            allocs.append(value)
            ref = hid(len(allocs))
        records.append(struct.pack("<HHI", pid, ptype, ref))
    allocs[1] = b"".join(records)
    allocs[0] = struct.pack("<BBBBI", 0xB5, 2, 6, 0, hid(2))
    return heap(0xBC, allocs)


def table_context(columns, row_size, ceb, rows_ref, strings=()):
    """columns: (tag, offset, size, bit); rows in the heap (bytes) or in a subnode (("nid", n)); then more allocations."""
    allocs = [None]
    if isinstance(rows_ref, tuple):
        rows_hnid = rows_ref[1]
    else:
        allocs.append(rows_ref)
        rows_hnid = hid(2)
    allocs.extend(strings)
    allocs[0] = (struct.pack("<BBHHHHIII", 0x7C, len(columns), ceb, ceb, ceb, row_size, 0, rows_hnid, 0)
                 + b"".join(struct.pack("<IHBB", *c) for c in columns))
    return heap(0x7C, allocs)


ROW_ID = (0x67F20003, 0, 4, 0)
ID_ROWS = dict(columns=[ROW_ID], row_size=5, ceb=4)


def id_rows(nids):
    return b"".join(struct.pack("<IB", n, 0x80) for n in nids)


def message_props(subject, flags=0, extra=(), size=1000):
    return [(0x0037, 0x1F, utf16(subject)), (0x001A, 0x1F, utf16("IPM.Note")), (0x0E07, 0x03, flags),
            (0x0E08, 0x03, size), (0x1000, 0x1F, utf16("body of " + subject)), *extra]


def folders(pst, names_and_tables):
    """The root folder and below it one folder per (name, contents table data bid, its subnode bid, more properties)."""
    nids = [(0x800 + i) << 5 | 2 for i in range(len(names_and_tables))]
    pst.node(0x122, pst.block(property_context([(0x3001, 0x1F, utf16("Root"))])), 0, 0x122)
    pst.node(0x12D, pst.block(table_context(rows_ref=id_rows(nids), **ID_ROWS)), 0, 0x122)
    for nid, (name, table, sub, *extra) in zip(nids, names_and_tables):
        pst.node(nid, pst.block(property_context([(0x3001, 0x1F, utf16(name)), (0x3602, 0x03, 1), *extra])), 0, 0x122)
        pst.node((nid & ~0x1F) | 0x0E, table, sub, nid)
    return nids


def one_message(pst, pc, sub):
    """A folder "Inbox" listing one message: its property context block and its subnode block."""
    message = 0x10004
    contents = pst.block(table_context(rows_ref=id_rows([message]), **ID_ROWS))
    nids = folders(pst, [("Inbox", contents, 0)])
    pst.node(message, pc, sub, nids[0])


def pst_rows(path, count):
    pst = Pst()
    message = 0x10004
    per = (BLOCK_MAX - 1) // 5
    rows = pst.block(id_rows([message] * per))
    times = -(-count // per)
    rows_nid = 0x3F
    sub = pst.subnodes([(rows_nid, pst.data_tree(rows, times), 0)])
    contents = pst.block(table_context(rows_ref=("nid", rows_nid), **ID_ROWS))
    nids = folders(pst, [(f"Inbox {i + 1}", contents, sub) for i in range(16)])
    pst.node(message, pst.block(property_context(message_props("one message"))), 0, nids[0])
    pst.write(path, times * per * 5 // 8 + PAGE)


def row_table(pst, nids):
    """A table context of the rows naming `nids`, kept in a subnode of as many blocks as they need: its block and subnode block."""
    per = (BLOCK_MAX - 1) // 5
    blocks = [pst.block(id_rows(nids[at:at + per])) for at in range(0, len(nids), per)] or [pst.block(b"")]
    rows_nid = 0x3F
    sub = pst.subnodes([(rows_nid, pst.data_tree(blocks[0], 1, *blocks[1:]), 0)])
    return pst.block(table_context(rows_ref=("nid", rows_nid), **ID_ROWS)), sub


def pst_spread(path, messages, folders):
    """`messages` messages of a property context each, spread over `folders` folders below the root."""
    pst = Pst()
    nids = [(0x800 + i) << 5 | 2 for i in range(folders)]
    pst.node(0x122, pst.block(property_context([(0x3001, 0x1F, utf16("Root"))])), 0, 0x122)
    pst.node(0x12D, *row_table(pst, nids), 0x122)
    per = -(-messages // folders)
    for i, nid in enumerate(nids):
        mine = [(0x8000 + m) << 5 | 4 for m in range(i * per, min(messages, (i + 1) * per))]
        pst.node(nid, pst.block(property_context([(0x3001, 0x1F, utf16(f"Folder {i + 1}")), (0x3602, 0x03, len(mine))])), 0, 0x122)
        if len(mine) == 1:
            pst.node((nid & ~0x1F) | 0x0E, pst.block(table_context(rows_ref=id_rows(mine), **ID_ROWS)), 0, nid)
        else:
            pst.node((nid & ~0x1F) | 0x0E, *row_table(pst, mine), nid)
        for m in mine:
            pst.node(m, pst.block(property_context(message_props(f"one of many {m >> 5}"))), 0, nid)
    pst.write(path)


def pst_size(path, size):
    """One message whose 32-bit size is SIZE, read as a signed number a negative one."""
    pst = Pst()
    one_message(pst, pst.block(property_context(message_props("a large message", size=size))), 0)
    pst.write(path)


def pst_embed(path, count):
    pst = Pst()
    message_pc = pst.block(property_context(message_props("a message that holds itself", 0x10)))
    attachment_nids = [(0x100 + i) << 5 | 0x05 for i in range(count)]
    attach_table = pst.block(table_context(rows_ref=id_rows(attachment_nids), **ID_ROWS))
    embedded_nid = 0x2001F
    attach_pc = pst.block(property_context([(0x3705, 0x03, 5), (0x3701, 0x0D, ("nid", embedded_nid)),
                                            (0x3707, 0x1F, utf16("itself.msg"))]))
    # The message's subnodes hold its attachments; each attachment's subnodes hold the message again:
    # the attachment's subnode block comes first and names the message's, which follows it.
    message_sub = (pst.next_bid + 4) | 2
    attach_sub = pst.subnodes([(embedded_nid, message_pc, message_sub)])
    assert pst.subnodes([(0x671, attach_table, 0)] + [(n, attach_pc, attach_sub) for n in attachment_nids]) == message_sub
    one_message(pst, message_pc, message_sub)
    pst.write(path)


def pst_attach(path, count):
    pst = Pst()
    data = pst.block(bytes(range(256)) * (BLOCK_MAX // 256))
    times = 8_000_000 // BLOCK_MAX + 1
    data_nid = 0x3F
    attach_sub = pst.subnodes([(data_nid, pst.data_tree(data, times), 0)])
    attach_pc = pst.block(property_context([(0x3705, 0x03, 1), (0x3701, 0x102, ("nid", data_nid)),
                                            (0x3707, 0x1F, utf16("eight-megabytes.bin"))]))
    attachment_nids = [(0x100 + i) << 5 | 0x05 for i in range(count)]
    attach_table = pst.block(table_context(rows_ref=id_rows(attachment_nids), **ID_ROWS))
    sub = pst.subnodes([(0x671, attach_table, 0)] + [(n, attach_pc, attach_sub) for n in attachment_nids])
    one_message(pst, pst.block(property_context(message_props("one attachment many times", 0x10))), sub)
    pst.write(path, times * BLOCK_MAX // 8 + PAGE)


def recipient_table(pst, count):
    """A recipient table of `count` rows that all name Ann: its subnode entry and the least file size it needs."""
    columns = [ROW_ID, (0x3001001F, 4, 4, 1), (0x39FE001F, 8, 4, 2), (0x0C150003, 12, 4, 3)]
    row = struct.pack("<IIIIB", 0x21, hid(2), hid(3), 1, 0xF0)
    per = BLOCK_MAX // len(row)
    rows = pst.block(row * per)
    times = -(-count // per)
    rows_nid = 0x3F
    recipients = pst.block(table_context(columns, len(row), 16, ("nid", rows_nid), [utf16("Ann"), utf16("ann@example.org")]))
    recipients_sub = pst.subnodes([(rows_nid, pst.data_tree(rows, times), 0)])
    return (0x692, recipients, recipients_sub), times * per * len(row) // 8 + PAGE


def pst_recipients(path, count):
    pst = Pst()
    table, size = recipient_table(pst, count)
    sub = pst.subnodes([table])
    one_message(pst, pst.block(property_context(message_props("a million recipients"))), sub)
    pst.write(path, size)


def filetime(seconds):
    return struct.pack("<Q", (seconds + 11_644_473_600) * 10_000_000)


def pst_items(path, count):
    pst = Pst()
    # The name map: property 0x8000 is the appointment's start (0x820D of the appointment set).
    appointment_set = uuid.UUID("00062002-0000-0000-C000-000000000046").bytes_le
    pst.node(0x61, pst.block(property_context([(0x0002, 0x102, appointment_set), (0x0003, 0x102, struct.pack("<IHH", 0x820D, 3 << 1, 0))])))
    empty = pst.block(table_context(rows_ref=id_rows([]), **ID_ROWS))
    nids = folders(pst, [("Calendar", empty, 0, (0x3613, 0x1F, utf16("IPF.Appointment"))),
                         ("Contacts", empty, 0, (0x3613, 0x1F, utf16("IPF.Contact")))])
    recipients, size = recipient_table(pst, count)
    event = [(0x0037, 0x1F, utf16("a meeting of a million")), (0x001A, 0x1F, utf16("IPM.Appointment")), (0x8000, 0x40, filetime(1_709_287_200))]
    pst.node(0x10004, pst.block(property_context(event)), pst.subnodes([recipients]), nids[0])
    attachment, photo = 0x105, 0x125
    per = (BLOCK_MAX - 1) // 5
    rows = pst.block(id_rows([attachment] * per))
    rows_nid = 0x3F
    attachments = pst.block(table_context(rows_ref=("nid", rows_nid), **ID_ROWS))
    attachments_sub = pst.subnodes([(rows_nid, pst.data_tree(rows, -(-count // per), pst.block(id_rows([photo]))), 0)])
    attachment_pc = pst.block(property_context([(0x3705, 0x03, 1), (0x3701, 0x102, b"no photo"), (0x3707, 0x1F, utf16("notes.txt"))]))
    photo_pc = pst.block(property_context([(0x3705, 0x03, 1), (0x3701, 0x102, bytes.fromhex("89504e470d0a1a0a") + bytes(64)),
                                           (0x3707, 0x1F, utf16("ContactPicture.png")), (0x7FFF, 0x0B, 1)]))
    contact = [(0x3001, 0x1F, utf16("Anna Berg")), (0x001A, 0x1F, utf16("IPM.Contact")), (0x0E1B, 0x0B, 1)]
    sub = pst.subnodes([(attachment, attachment_pc, 0), (photo, photo_pc, 0), (0x671, attachments, attachments_sub)])
    pst.node(0x10024, pst.block(property_context(contact)), sub, nids[1])
    pst.write(path, max(size, -(-count // per) * per * 5 // 8 + PAGE))


def message_store(pst):
    """The message store, naming the root folder as its top of the personal folders (readpst starts there)."""
    top = struct.pack("<I16sI", 0, bytes(16), 0x122)
    pst.node(0x21, pst.block(property_context([(0x3001, 0x1F, utf16("Personal Folders")), (0x35E0, 0x102, top)])))


def pst_empty_table(path, count):
    pst = Pst()
    message_store(pst)
    inbox_message = 0x10004
    listing = pst.block(table_context(rows_ref=id_rows([inbox_message]), **ID_ROWS))
    empty = pst.block(table_context(rows_ref=id_rows([]), **ID_ROWS))
    nids = folders(pst, [("Inbox", listing, 0), ("Emptytable", empty, 0)])
    pst.node(inbox_message, pst.block(property_context(message_props("in the inbox"))), 0, nids[0])
    for i in range(count):
        pst.node((0x900 + i) << 5 | 4, pst.block(property_context(message_props(f"untabled {i + 1}"))), 0, nids[1])
    pst.write(path)


def pst_deep(path, count):
    pst = Pst()
    nids = [(0x800 + i) << 5 | 2 for i in range(count)]
    pst.node(0x122, pst.block(property_context([(0x3001, 0x1F, utf16("Root"))])), 0, 0x122)
    pst.node(0x12D, pst.block(table_context(rows_ref=id_rows(nids[:1]), **ID_ROWS)), 0, 0x122)
    for i, nid in enumerate(nids):
        last = i == count - 1
        pst.node(nid, pst.block(property_context([(0x3001, 0x1F, utf16(f"F{i}")), (0x3602, 0x03, int(last))])), 0, nids[i - 1] if i else 0x122)
        if not last:
            pst.node((nid & ~0x1F) | 0x0D, pst.block(table_context(rows_ref=id_rows([nids[i + 1]]), **ID_ROWS)), 0, nid)
    message = 0x10004
    pst.node((nids[-1] & ~0x1F) | 0x0E, pst.block(table_context(rows_ref=id_rows([message]), **ID_ROWS)), 0, nids[-1])
    pst.node(message, pst.block(property_context(message_props("at the bottom"))), 0, nids[-1])
    pst.write(path)


def message_xml(subject, body="", attachments=()):
    listed = "".join(f'<messageAttachment OPFAttachmentURL="{url}" OPFAttachmentName="big.bin"/>' for url in attachments)
    return ('<?xml version="1.0" encoding="UTF-8"?>\n<emails><email>'
            f"<OPFMessageCopySubject>{subject}</OPFMessageCopySubject>"
            '<OPFMessageCopyFromAddresses><emailAddress OPFContactEmailAddressAddress="anna@example.org" '
            'OPFContactEmailAddressName="Anna"/></OPFMessageCopyFromAddresses>'
            "<OPFMessageCopySentTime>2024-03-01T10:00:00</OPFMessageCopySentTime>"
            + (f"<OPFMessageCopyAttachmentList>{listed}</OPFMessageCopyAttachmentList>" if listed else "")
            + f"<OPFMessageCopyBody>{body}", "</OPFMessageCopyBody></email></emails>\n")


def write_stream(z, name, pieces):
    info = zipfile.ZipInfo(name, (2024, 3, 1, 10, 0, 0))
    info.compress_type = zipfile.ZIP_DEFLATED
    with z.open(info, "w", force_zip64=True) as f:
        for piece in pieces:
            f.write(piece)


def zeros(mib):
    chunk = b"\0" * (1 << 20)
    return (chunk for _ in range(mib))


def olm_attach(path, count):
    url = "Accounts/anna@example.org/com.microsoft.__Attachments/big"
    with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED) as z:
        head, tail = message_xml("one attachment many times", "hello", [url] * count)
        z.writestr(f"{MESSAGES}/message_1.xml", head + tail)
        write_stream(z, url, zeros(300))


def olm_body(path, mib):
    with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED) as z:
        head, tail = message_xml("a long body")
        text = b"word " * (1 << 18)
        write_stream(z, f"{MESSAGES}/message_1.xml", [head.encode(), *(text for _ in range(mib * 4 // 5)), tail.encode()])


def olm_amp(path, count):
    head, tail = message_xml("escaped ampersands")
    head = head.replace('OPFContactEmailAddressName="Anna"', 'OPFContactEmailAddressName="' + "&amp;" * count + '"')
    with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED) as z:
        z.writestr(f"{MESSAGES}/message_1.xml", head + tail)


def olm_items(path, count):
    account = "Accounts/anna@example.org"
    attendee = '<appointmentAttendee OPFCalendarAttendeeAddress="a{}@example.org" OPFCalendarAttendeeName="A"/>'
    with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED) as z:
        z.writestr(f"{MESSAGES}/message_1.xml", "".join(message_xml("one message", "hello")))
        write_stream(z, f"{account}/Calendar.xml", [
            '<?xml version="1.0"?>\n<appointments elementCount="1"><appointment>'
            "<OPFCalendarEventCopySummary>a meeting of a million</OPFCalendarEventCopySummary>"
            "<OPFCalendarEventCopyStartTime>2024-03-12T09:00:00Z</OPFCalendarEventCopyStartTime>"
            "<OPFCalendarEventCopyEndTime>2024-03-12T10:00:00Z</OPFCalendarEventCopyEndTime><OPFCalendarEventCopyAttendeeList>".encode(),
            *("".join(attendee.format(at + i) for i in range(1000)).encode() for at in range(0, count, 1000)),
            b"</OPFCalendarEventCopyAttendeeList></appointment></appointments>\n"])
        contact = f"<contact><OPFContactCopyFirstName>Anna</OPFContactCopyFirstName><OPFContactCopyContactImage>{account}/photo.png</OPFContactCopyContactImage></contact>"
        z.writestr(f"{account}/Contacts.xml", f'<?xml version="1.0"?>\n<contacts elementCount="{count // 500}">{contact * (count // 500)}</contacts>\n')
        write_stream(z, f"{account}/photo.png", [bytes.fromhex("89504e470d0a1a0a"), b"\0" * 8_000_000])


def shared_record(path, first, names, record):
    """A ZIP of one deflated entry `first`, whose central record is repeated for each of `names`."""
    with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED) as z:
        z.writestr(f"{MESSAGES}/message_0.xml", "".join(message_xml("the one message", "hello")))
        z.writestr(first, record)
    data = open(path, "rb").read()
    end = data.rindex(b"PK\5\6")
    count, size, offset = struct.unpack_from("<HII", data, end + 10)
    directory = data[offset:offset + size]
    last = directory.rindex(b"PK\1\2")
    fixed, old_name = directory[last:last + 46], directory[last + 46:]
    name_length = struct.unpack_from("<H", fixed, 28)[0]
    assert name_length == len(old_name)
    records = [directory] + [fixed[:28] + struct.pack("<H", len(n)) + fixed[30:] + n.encode() for n in names]
    central = b"".join(records)
    total = count + len(names)
    tail = struct.pack("<IHHHHIIH", 0x06054B50, 0, 0, min(total, 0xFFFF), min(total, 0xFFFF), len(central), offset, 0)
    with open(path, "wb") as f:
        f.write(data[:offset] + central + tail)


def olm_calendar(path, count):
    names = [f"Accounts/anna@example.org/Calendar/{i}/Calendar.xml" for i in range(count)]
    record = '<?xml version="1.0"?>\n<calendar elementCount="1">' + " " * ((8 << 20) - 100) + "</calendar>\n"
    shared_record(path, "Accounts/anna@example.org/Calendar/Calendar.xml", names, record)


def olm_messages(path, count):
    head, tail = message_xml("one record many times", "x" * (8 << 20))
    shared_record(path, f"{MESSAGES}/message_1.xml", [f"{MESSAGES}/message_{i + 2}.xml" for i in range(count)], head + tail)


def zip_shared(path, count):
    head, tail = message_xml("one small record many times", "y" * (64 << 10))
    shared_record(path, f"{MESSAGES}/message_1.xml", [f"{MESSAGES}/message_{i + 2}.xml" for i in range(count)], head + tail)


def zeros_message(path, mib, from_line):
    with open(path, "wb") as f:
        if from_line:
            f.write(b"From anna@example.org Mon Jan  1 10:00:00 2024\n")
        f.write(b"From: anna@example.org\nSubject: zeros\n\n")
        # a first block of text, as the head of a mail file is, before the zeros
        f.write(b"text of the first block\n" * 256)
        f.truncate(f.tell() + (mib << 20))


SHORT = ("From anna@example.org Mon Jan  1 10:00:00 2024\nFrom: anna@example.org\nSubject: short {i}\n"
         "Date: Mon, 1 Jan 2024 10:00:00 +0000\n\na short message, {i}\n\n")


def big_among_short(path, mib):
    """10,000 short messages and among them one of a text, `mib` MiB of attached data and a text after it."""
    data = (b"QUJD" * 19 + b"\n") * ((1 << 20) // 77)
    with open(path, "wb") as f:
        f.write("".join(SHORT.format(i=i) for i in range(5_000)).encode())
        f.write(b"From anna@example.org Mon Jan  1 10:00:00 2024\nFrom: anna@example.org\nSubject: the large one\n"
                b"Content-Type: multipart/mixed; boundary=b\n\n--b\nContent-Type: text/plain\n\nfirstword of the text\n"
                b"--b\nContent-Type: application/octet-stream\nContent-Transfer-Encoding: base64\n\n")
        for _ in range(mib):
            f.write(data)
        f.write(b"--b\nContent-Type: text/plain\n\nlastword after the data\n--b--\n\n")
        f.write("".join(SHORT.format(i=i) for i in range(5_000, 10_000)).encode())


def mib_messages(path, count):
    """`count` messages of a text and 1 MiB of attached data each: the control of big_among_short."""
    data = (b"QUJD" * 19 + b"\n") * ((1 << 20) // 77)
    with open(path, "wb") as f:
        for i in range(count):
            f.write(f"From anna@example.org Mon Jan  1 10:00:00 2024\nFrom: anna@example.org\nSubject: one MiB {i}\n"
                    f"Content-Type: multipart/mixed; boundary=b\n\n--b\nContent-Type: text/plain\n\nfirstword of text {i}\n"
                    "--b\nContent-Type: application/octet-stream\nContent-Transfer-Encoding: base64\n\n".encode())
            f.write(data)
            f.write(b"--b\nContent-Type: text/plain\n\nlastword after the data\n--b--\n\n")


def base64_text(path, mib, letter):
    line = letter * 76 + b"\r\n"
    block = line * ((1 << 20) // len(line))
    with open(path, "wb") as f:
        f.write(b"From: anna@example.org\r\nSubject: base64\r\nContent-Type: text/plain; charset=utf-8\r\n"
                b"Content-Transfer-Encoding: base64\r\n\r\n")
        for _ in range(mib):
            f.write(block)


KINDS = {
    "pst-rows": (pst_rows, 1_000_000), "pst-embed": (pst_embed, 6), "pst-attach": (pst_attach, 1_000),
    "pst-recipients": (pst_recipients, 1_000_000), "pst-deep": (pst_deep, 10_000), "pst-empty-table": (pst_empty_table, 5), "pst-items": (pst_items, 1_000_000), "olm-attach": (olm_attach, 50), "olm-calendar": (olm_calendar, 20_000),
    "olm-messages": (olm_messages, 2_000), "olm-body": (olm_body, 200), "olm-amp": (olm_amp, 6_700_000), "olm-items": (olm_items, 1_000_000), "zip-shared": (zip_shared, 200),
    "pst-size": (pst_size, 0xFFFFFF00), "pst-folders": (lambda p, n: pst_spread(p, n, n), 300_000), "pst-one-folder": (lambda p, n: pst_spread(p, n, 1), 300_000),
    "mbox-zeros": (lambda p, n: zeros_message(p, n, True), 900), "eml-zeros": (lambda p, n: zeros_message(p, n, False), 900),
    "eml-padding": (lambda p, n: base64_text(p, n, b"="), 250), "eml-invalid": (lambda p, n: base64_text(p, n, b"!"), 100),
    "mbox-big": (big_among_short, 200), "mbox-mib": (mib_messages, 200),
}

if __name__ == "__main__":
    make, default = KINDS[sys.argv[1]]
    make(sys.argv[2], int(sys.argv[3]) if len(sys.argv) > 3 else default)
