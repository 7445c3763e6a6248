import { C as decodeWindows1252, D as OutlookFileError, E as readBytes, S as decodeCodePage, T as rtfToText, a as WindowedReader, o as checkPstHeader, w as decompressRtf, y as extractSearchText } from "./worker-library.mjs";
import { c as toRawMessage, l as toViewerMessage, n as isItemFolderClass, o as splitDisplayNames, r as isMailClass, s as summarizeNames, t as cleanSubject } from "./outlookItem-LbNy_0go.mjs";
// src/worker/pst/pstFile.ts
/** fflate's inflater, loaded with the first file of the 4 KiB layout (the only one with compressed blocks). */
var inflater;
var loadInflater = () => inflater ??= import("./browser-CjPj_L9x.mjs").then((m) => m.unzlibSync);
var PstFormatError = class extends Error {
	constructor(message) {
		super(message);
		this.name = "PstFormatError";
	}
};
var fail$1 = (what) => {
	throw new PstFormatError(`Damaged PST file: ${what}`);
};
var ENCODE = [
	65,
	54,
	19,
	98,
	168,
	33,
	110,
	187,
	244,
	22,
	204,
	4,
	127,
	100,
	232,
	93,
	30,
	242,
	203,
	42,
	116,
	197,
	94,
	53,
	210,
	149,
	71,
	158,
	150,
	45,
	154,
	136,
	76,
	125,
	132,
	63,
	219,
	172,
	49,
	182,
	72,
	95,
	246,
	196,
	216,
	57,
	139,
	231,
	35,
	59,
	56,
	142,
	200,
	193,
	223,
	37,
	177,
	32,
	165,
	70,
	96,
	78,
	156,
	251,
	170,
	211,
	86,
	81,
	69,
	124,
	85,
	0,
	7,
	201,
	43,
	157,
	133,
	155,
	9,
	160,
	143,
	173,
	179,
	15,
	99,
	171,
	137,
	75,
	215,
	167,
	21,
	90,
	113,
	102,
	66,
	191,
	38,
	74,
	107,
	152,
	250,
	234,
	119,
	83,
	178,
	112,
	5,
	44,
	253,
	89,
	58,
	134,
	126,
	206,
	6,
	235,
	130,
	120,
	87,
	199,
	141,
	67,
	175,
	180,
	28,
	212,
	91,
	205,
	226,
	233,
	39,
	79,
	195,
	8,
	114,
	128,
	207,
	176,
	239,
	245,
	40,
	109,
	190,
	48,
	77,
	52,
	146,
	213,
	14,
	60,
	34,
	50,
	229,
	228,
	249,
	159,
	194,
	209,
	10,
	129,
	18,
	225,
	238,
	145,
	131,
	118,
	227,
	151,
	230,
	97,
	138,
	23,
	121,
	164,
	183,
	220,
	144,
	122,
	92,
	140,
	2,
	166,
	202,
	105,
	222,
	80,
	26,
	17,
	147,
	185,
	82,
	135,
	88,
	252,
	237,
	29,
	55,
	73,
	27,
	106,
	224,
	41,
	51,
	153,
	189,
	108,
	217,
	148,
	243,
	64,
	84,
	111,
	240,
	198,
	115,
	184,
	214,
	62,
	101,
	24,
	68,
	31,
	221,
	103,
	16,
	241,
	12,
	25,
	236,
	174,
	3,
	161,
	20,
	123,
	169,
	11,
	255,
	248,
	163,
	192,
	162,
	1,
	247,
	46,
	188,
	36,
	104,
	117,
	13,
	254,
	186,
	47,
	181,
	208,
	218,
	61
];
var DECODE = /* @__PURE__ */ new Uint8Array(256);
ENCODE.forEach((b, i) => DECODE[b] = i);
/** The decoding of two bytes read as one little-endian 16-bit value (the byte order of the platforms). */
var DECODE_PAIRS = /* @__PURE__ */ new Uint16Array(65536);
for (let n = 0; n < 65536; n++) DECODE_PAIRS[n] = DECODE[n & 255] | DECODE[n >> 8] << 8;
var MAX_TREE_DEPTH = 8;
var MAX_DATA_TREE_BYTES = 1 << 30;
var MAX_SUBNODE_ENTRIES = 1 << 20;
var RECENT_BYTES = 2 << 20;
var SPAN_BYTES = 4 << 20;
/** Whether block `b` starts after block `a` ends, with no more than a block trailer and padding between them. */
var follows = (a, b) => b.ib >= a.ib + a.cb && b.ib - (a.ib + a.cb) <= 128;
/** Whether the blocks lie one after the other in one buffer, as the blocks of one read do. */
var inOneRead = (blocks) => blocks.length > 1 && blocks.every((b, i) => i === 0 || b.buffer === blocks[0].buffer && b.byteOffset >= blocks[i - 1].byteOffset + blocks[i - 1].length);
/** Blocks of one read moved up against the first one, over what lay between them; answers the bytes they fill. */
function closeUp(blocks) {
	const first = blocks[0];
	const all = new Uint8Array(first.buffer);
	let at = first.byteOffset + first.length;
	for (const b of blocks.slice(1)) {
		all.copyWithin(at, b.byteOffset, b.byteOffset + b.length);
		at += b.length;
	}
	return all.subarray(first.byteOffset, at);
}
/** Undoes the permutative encoding, four bytes at a time (as two pairs) where they are aligned for it. */
function decodeInPlace(data) {
	let i = 0;
	const head = Math.min(data.length, (4 - data.byteOffset % 4) % 4);
	for (; i < head; i++) data[i] = DECODE[data[i]];
	const words = new Uint32Array(data.buffer, data.byteOffset + i, data.length - i >> 2);
	for (let j = 0; j < words.length; j++) {
		const w = words[j];
		words[j] = DECODE_PAIRS[w & 65535] | DECODE_PAIRS[w >>> 16] << 16;
	}
	for (i += 4 * words.length; i < data.length; i++) data[i] = DECODE[data[i]];
}
/** A 64-bit little-endian value as a number; values beyond 2^53 are refused. */
function u64(view, at) {
	const high = view.getUint32(at + 4, true);
	if (high >= 2097152) fail$1("a 64-bit value out of range");
	return high * 4294967296 + view.getUint32(at, true);
}
var viewOf$1 = (b) => new DataView(b.buffer, b.byteOffset, b.byteLength);
/** The leaf entries of a B-tree as number columns sorted by key, searched by halves: far smaller than objects. */
var KeyIndex = class {
	pending = [];
	columns = [];
	/** Collects one entry: its key and three values. */
	add(key, a, b, c) {
		this.pending.push(key, a, b, c);
	}
	/** Turns the collected entries into sorted columns (a later entry of the same key wins). */
	seal() {
		const flat = this.pending;
		const count = flat.length / 4;
		const order = new Uint32Array(count);
		for (let i = 0; i < count; i++) order[i] = i;
		order.sort((x, y) => flat[4 * x] - flat[4 * y] || x - y);
		const kept = order.filter((i, n) => n + 1 === count || flat[4 * order[n + 1]] !== flat[4 * i]);
		this.columns = [
			0,
			1,
			2,
			3
		].map((column) => Float64Array.from(kept, (i) => flat[4 * i + column]));
		this.pending = [];
	}
	get size() {
		return this.columns[0]?.length ?? 0;
	}
	/** The row of a key, or -1. */
	find(key) {
		const keys = this.columns[0];
		let low = 0;
		let high = keys.length - 1;
		while (low <= high) {
			const mid = low + high >>> 1;
			if (keys[mid] === key) return mid;
			if (keys[mid] < key) low = mid + 1;
			else high = mid - 1;
		}
		return -1;
	}
	value(row, column) {
		return this.columns[column][row];
	}
};
var PstFile = class PstFile {
	provider;
	size;
	pageSize;
	encrypted;
	inflate = null;
	nodes = new KeyIndex();
	blocks = new KeyIndex();
	constructor(provider, size, header) {
		this.provider = provider;
		this.size = size;
		const view = viewOf$1(header);
		if (view.getUint32(0, true) !== 0x4e444221) fail$1("no PST signature");
		const version = view.getUint16(10, true);
		if (version !== 23 && version !== 36) fail$1(`version ${version}`);
		this.pageSize = version === 36 ? 4096 : 512;
		const crypt = header[513];
		if (crypt > 1) fail$1(`encryption ${crypt}`);
		this.encrypted = crypt === 1;
	}
	/** Opens a file: reads its header, then the block and the node B-trees whole. */
	static async open(provider, size) {
		if (!(size >= 1024)) fail$1("shorter than its header");
		const header = /* @__PURE__ */ new Uint8Array(1024);
		if (await provider.readFile(header, 0, 1024, 0) < 1024) fail$1("short header");
		const file = new PstFile(provider, size, header);
		if (file.pageSize === 4096) file.inflate = await loadInflater();
		const view = viewOf$1(header);
		await file.readTree(u64(view, 240), u64(view, 232), "block");
		await file.readTree(u64(view, 224), u64(view, 216), "node");
		file.blocks.seal();
		file.nodes.seal();
		return file;
	}
	close() {
		this.recent.clear();
		this.recentBytes = 0;
		this.provider.close();
	}
	/** The bytes at `position`, exactly `length` of them or a failure. */
	async read(position, length) {
		if (position < 0 || length < 0 || position + length > this.size) fail$1("a read beyond the end of the file");
		const buffer = new Uint8Array(length);
		if (await this.provider.readFile(buffer, 0, length, position) < length) fail$1("a short read");
		return buffer;
	}
	node(nid) {
		const row = this.nodes.find(nid);
		if (row < 0) fail$1(`node ${nid} missing`);
		return this.nodeAt(row);
	}
	nodeAt(row) {
		const n = this.nodes;
		return {
			nid: n.value(row, 0),
			data: n.value(row, 1),
			sub: n.value(row, 2),
			parent: n.value(row, 3)
		};
	}
	hasNode(nid) {
		return this.nodes.find(nid) >= 0;
	}
	children = null;
	/** The nodes whose entry names `parent` as parent, in the node tree's order. */
	childNodes(parent) {
		if (!this.children) {
			this.children = /* @__PURE__ */ new Map();
			for (let row = 0; row < this.nodes.size; row++) {
				const node = this.nodeAt(row);
				if (node.nid === node.parent) continue;
				const list = this.children.get(node.parent) ?? [];
				list.push(node);
				this.children.set(node.parent, list);
			}
		}
		return this.children.get(parent) ?? [];
	}
	/**
	* Reads a B-tree whole, depth first. The leaf pages below one page are read together and in the order
	* of their places in the file, so that their reads overlap and move forward; their entries are taken
	* in the tree's order.
	*/
	async readTree(root, rootBid, kind) {
		const seen = /* @__PURE__ */ new Set();
		const visit = async (ib, bid, expectedLevel) => {
			const page = await this.treePage(ib, bid, kind, expectedLevel, seen);
			if (page.level === 0) return this.addLeaves(page, kind);
			const children = Array.from({ length: page.count }, (_, i) => {
				const at = i * page.entrySize;
				return {
					ib: u64(page.view, at + 16),
					bid: u64(page.view, at + 8)
				};
			});
			if (page.level > 1) {
				for (const child of children) await visit(child.ib, child.bid, page.level - 1);
				return;
			}
			const pages = new Array(children.length);
			const byPlace = children.map((_, i) => i).sort((a, b) => children[a].ib - children[b].ib);
			for (const i of byPlace) pages[i] = this.treePage(children[i].ib, children[i].bid, kind, 0, seen);
			for (const leaf of await Promise.all(pages)) this.addLeaves(leaf, kind);
		};
		await visit(root, rootBid, null);
	}
	/** One B-tree page, read and checked: its entries, their size and its level. */
	async treePage(ib, bid, kind, expectedLevel, seen) {
		if (seen.has(ib)) fail$1("a loop in a B-tree");
		seen.add(ib);
		if (seen.size > this.size / this.pageSize) fail$1("a B-tree larger than the file");
		if (ib % 64 !== 0) fail$1("a misaligned B-tree page");
		const page = await this.read(ib, this.pageSize);
		const view = viewOf$1(page);
		const wide = this.pageSize === 4096;
		const count = wide ? view.getUint16(4056, true) : page[488];
		const entrySize = wide ? page[4060] : page[490];
		const level = wide ? page[4061] : page[491];
		const area = wide ? 4056 : 488;
		if (page[area + (wide ? 16 : 8)] !== (kind === "node" ? 129 : 128)) fail$1("a B-tree page of the wrong type");
		if (u64(view, wide ? 4080 : 504) !== bid) fail$1("a B-tree page that is not the one referenced");
		if (level > MAX_TREE_DEPTH || expectedLevel !== null && level !== expectedLevel) fail$1("a B-tree level out of order");
		if (entrySize < (level > 0 ? 24 : kind === "node" ? 32 : 24) || count * entrySize > area) fail$1("B-tree entries that do not fit their page");
		return {
			view,
			count,
			entrySize,
			level
		};
	}
	addLeaves(page, kind) {
		const wide = this.pageSize === 4096;
		for (let i = 0; i < page.count; i++) if (kind === "node") this.addNode(page.view, i * page.entrySize);
		else this.addBlock(page.view, i * page.entrySize, wide);
	}
	addNode(view, at) {
		const nid = view.getUint32(at, true);
		this.nodes.add(nid, u64(view, at + 8), u64(view, at + 16), view.getUint32(at + 24, true));
	}
	addBlock(view, at, wide) {
		const bid = u64(view, at);
		const ib = u64(view, at + 8);
		const cb = view.getUint16(at + 16, true);
		const inflated = wide ? view.getUint16(at + 18, true) : cb;
		if (ib + cb > this.size) fail$1("a block beyond the end of the file");
		this.blocks.add(bid - bid % 2, ib, cb, inflated);
	}
	recent = /* @__PURE__ */ new Map();
	recentBytes = 0;
	/** One block's data, decoded (and inflated in the 4 KiB layout); the most recent ones are kept. */
	async block(bid) {
		const key = bid - bid % 2;
		const kept = this.recent.get(key);
		if (kept) {
			this.recent.delete(key);
			this.recent.set(key, kept);
			return kept;
		}
		const data = await this.readBlock(key);
		this.recent.set(key, data);
		this.recentBytes += data.length;
		for (const [old, bytes] of this.recent) {
			if (this.recentBytes <= RECENT_BYTES) break;
			this.recent.delete(old);
			this.recentBytes -= bytes.length;
		}
		return data;
	}
	async readBlock(key) {
		const entry = this.blockEntry(key);
		return this.decoded(key, entry, await this.read(entry.ib, entry.cb));
	}
	blockEntry(key) {
		const row = this.blocks.find(key);
		if (row < 0) fail$1(`block ${key} missing`);
		return {
			ib: this.blocks.value(row, 1),
			cb: this.blocks.value(row, 2),
			inflated: this.blocks.value(row, 3)
		};
	}
	/** A block's stored bytes inflated and decoded; `stored` is the block's own and is decoded in place. */
	decoded(key, entry, stored) {
		let data = stored;
		if (entry.inflated !== entry.cb) {
			try {
				data = this.inflate(data, { out: new Uint8Array(entry.inflated) });
			} catch {
				fail$1("a compressed block that does not inflate");
			}
			if (data.length !== entry.inflated) fail$1("a compressed block of the wrong size");
		}
		if (this.encrypted && (key & 2) === 0) decodeInPlace(data);
		return data;
	}
	/**
	* The data blocks of one XBLOCK, in order. Blocks that lie one after the other in the file are read
	* together, in reads of at most SPAN_BYTES; they are not kept among the recent blocks.
	*/
	async leafBlocks(ids) {
		const out = new Array(ids.length);
		const entries = ids.map((id) => this.blockEntry(id - id % 2));
		for (let first = 0; first < ids.length;) {
			let last = first;
			while (last + 1 < ids.length && follows(entries[last], entries[last + 1]) && entries[last + 1].ib + entries[last + 1].cb - entries[first].ib <= SPAN_BYTES) last++;
			if (last === first) out[first] = await this.block(ids[first]);
			else {
				const start = entries[first].ib;
				const span = await this.read(start, entries[last].ib + entries[last].cb - start);
				for (let i = first; i <= last; i++) {
					const stored = span.subarray(entries[i].ib - start, entries[i].ib - start + entries[i].cb);
					out[i] = this.decoded(ids[i] - ids[i] % 2, entries[i], stored);
				}
			}
			first = last + 1;
		}
		return out;
	}
	/** The data blocks of a data tree (a data block, or an XBLOCK or XXBLOCK over them), in order. */
	async dataBlocks(bid) {
		if (bid === 0) return [];
		const out = [];
		let total = 0;
		let declared = Math.min(MAX_DATA_TREE_BYTES, 8 * this.size);
		const add = (data) => {
			total += data.length;
			if (total > declared) fail$1("a data tree larger than it says");
			out.push(data);
		};
		const walk = async (id, maxLevel) => {
			const data = await this.block(id);
			if ((id & 2) === 0) return add(data);
			const view = viewOf$1(data);
			const level = data[1];
			const count = data.length >= 8 ? view.getUint16(2, true) : 0;
			if (data.length < 8 || data[0] !== 1 || level < 1 || level > maxLevel || 8 + count * 8 > data.length) fail$1("a damaged XBLOCK");
			if (maxLevel === 2) {
				const size = view.getUint32(4, true);
				if (size > declared) fail$1("a data tree too large");
				declared = size;
			}
			const children = Array.from({ length: count }, (_, i) => u64(view, 8 + i * 8));
			if (level === 2) {
				for (const child of children) await walk(child, 1);
				return;
			}
			if (children.some((child) => (child & 2) !== 0)) fail$1("a damaged XBLOCK");
			for (const block of await this.leafBlocks(children)) add(block);
		};
		await walk(bid, 2);
		return out;
	}
	/** A whole data tree as one array of bytes of its own. */
	async data(bid) {
		const blocks = await this.dataBlocks(bid);
		if (blocks.length === 1) return blocks[0].slice();
		if (inOneRead(blocks)) return closeUp(blocks);
		const out = new Uint8Array(blocks.reduce((n, b) => n + b.length, 0));
		let at = 0;
		for (const b of blocks) {
			out.set(b, at);
			at += b.length;
		}
		return out;
	}
	/** The entries of a subnode tree (SLBLOCK, or SIBLOCK over them) by node id. */
	async subnodes(bid) {
		const map = /* @__PURE__ */ new Map();
		if (bid === 0) return map;
		const seen = /* @__PURE__ */ new Set();
		const walk = async (id, depth) => {
			if (seen.has(id) || depth > MAX_TREE_DEPTH) fail$1("a loop in a subnode tree");
			seen.add(id);
			const data = await this.block(id);
			if (data.length < 8 || data[0] !== 2) fail$1("a damaged subnode block");
			const level = data[1];
			const view = viewOf$1(data);
			const count = view.getUint16(2, true);
			const size = level === 0 ? 24 : 16;
			if (8 + count * size > data.length) fail$1("a damaged subnode block");
			for (let i = 0; i < count; i++) {
				const at = 8 + i * size;
				const nid = view.getUint32(at, true);
				if (level > 0) await walk(u64(view, at + 8), depth + 1);
				else map.set(nid, {
					data: u64(view, at + 8),
					sub: u64(view, at + 16)
				});
				if (map.size > MAX_SUBNODE_ENTRIES) fail$1("too many subnodes");
			}
		};
		await walk(bid, 0);
		return map;
	}
};
// src/worker/pst/pstTables.ts
var fail = (what) => {
	throw new PstFormatError(`Damaged PST file: ${what}`);
};
var viewOf = (b) => new DataView(b.buffer, b.byteOffset, b.byteLength);
/** Little-endian values read straight from the bytes, for the hot paths (a DataView each time costs more). */
var u16 = (b, at) => b[at] | b[at + 1] << 8;
var u32 = (b, at) => (b[at] | b[at + 1] << 8 | b[at + 2] << 16 | b[at + 3] << 24) >>> 0;
var MAX_BTH_LEVELS = 8;
var MAX_TABLE_ROWS = 1 << 22;
var MAX_COLUMNS = 1024;
/** The allocations of a heap-on-node spread over the blocks of its data tree. */
var Heap = class {
	blocks;
	clientSig;
	userRoot;
	constructor(blocks) {
		this.blocks = blocks;
		const first = blocks[0];
		if (!first || first.length < 12 || first[2] !== 236) fail("a heap without its signature");
		this.clientSig = first[3];
		this.userRoot = viewOf(first).getUint32(4, true);
	}
	/** The bytes of one heap id (empty for id 0). */
	get(hid) {
		if (hid === 0) return /* @__PURE__ */ new Uint8Array(0);
		if ((hid & 31) !== 0) fail("a heap id of the wrong type");
		const index = hid >>> 5 & 2047;
		const block = this.blocks[hid >>> 16] ?? fail("a heap id beyond its blocks");
		if (block.length < 2) fail("a heap block without its map");
		const map = u16(block, 0);
		if (map + 4 > block.length) fail("a heap map beyond its block");
		const count = u16(block, map);
		if (index < 1 || index > count || map + 4 + 2 * (count + 1) > block.length) fail("a heap id beyond its map");
		const start = u16(block, map + 4 + 2 * (index - 1));
		const end = u16(block, map + 4 + 2 * index);
		if (start > end || end > map) fail("a heap allocation out of place");
		return block.subarray(start, end);
	}
};
/** The records of a BTH: each key with its data. */
function bthRecords(heap, hid) {
	const header = heap.get(hid);
	if (header.length < 8 || header[0] !== 181) fail("a BTH without its header");
	const keySize = header[1];
	const dataSize = header[2];
	const levels = header[3];
	if (keySize < 1 || keySize > 16 || levels > MAX_BTH_LEVELS) fail("a BTH of impossible shape");
	const out = [];
	const seen = /* @__PURE__ */ new Set();
	const walk = (at, level) => {
		if (at === 0) return;
		if (seen.has(at)) fail("a loop in a BTH");
		seen.add(at);
		const records = heap.get(at);
		const size = keySize + (level > 0 ? 4 : dataSize);
		if (records.length % size !== 0) fail("a BTH page of impossible size");
		for (let i = 0; i < records.length; i += size) if (level > 0) walk(u32(records, i + keySize), level - 1);
		else out.push({
			key: records.subarray(i, i + keySize),
			data: records.subarray(i + keySize, i + size)
		});
	};
	walk(viewOf(header).getUint32(4, true), levels);
	return out;
}
var PT = {
	int16: 2,
	int32: 3,
	float: 4,
	double: 5,
	currency: 6,
	appTime: 7,
	error: 10,
	boolean: 11,
	object: 13,
	int64: 20,
	string8: 30,
	unicode: 31,
	time: 64,
	guid: 72,
	binary: 258,
	multiString8: 4126,
	multiUnicode: 4127
};
var PC_INLINE = /* @__PURE__ */ new Set([
	PT.int16,
	PT.int32,
	PT.float,
	PT.error,
	PT.boolean
]);
var TC_INLINE = /* @__PURE__ */ new Set([
	PT.int16,
	PT.int32,
	PT.float,
	PT.double,
	PT.currency,
	PT.appTime,
	PT.error,
	PT.boolean,
	PT.int64,
	PT.time
]);
/** Where the bytes of a heap or subnode id come from. */
var NodeContext = class NodeContext {
	file;
	heap;
	subnodes;
	constructor(file, heap, subnodes) {
		this.file = file;
		this.heap = heap;
		this.subnodes = subnodes;
	}
	static async open(file, dataBid, subBid) {
		const [blocks, subnodes] = await Promise.all([file.dataBlocks(dataBid), file.subnodes(subBid)]);
		return new NodeContext(file, new Heap(blocks), subnodes);
	}
	/** The bytes of a heap or subnode id, as a copy of their own. */
	async resolve(hnid) {
		if ((hnid & 31) === 0) return this.heap.get(hnid).slice();
		const sub = this.subnodes.get(hnid) ?? fail(`subnode ${hnid} missing`);
		return this.file.data(sub.data);
	}
};
var FILETIME_EPOCH_MS = 116444736e5;
var utf16 = new TextDecoder("utf-16le");
/** The properties of a property context or of one table row, read by property id. */
var Properties = class Properties {
	cells;
	context;
	constructor(cells, context) {
		this.cells = cells;
		this.context = context;
	}
	/** The property context of a node. */
	static fromContext(context) {
		if (context.heap.clientSig !== 188) fail("a property context of the wrong kind");
		const cells = /* @__PURE__ */ new Map();
		for (const { key, data } of bthRecords(context.heap, context.heap.userRoot)) {
			if (key.length !== 2 || data.length !== 6) fail("a property context of impossible shape");
			const type = u16(data, 0);
			cells.set(u16(key, 0), PC_INLINE.has(type) ? {
				type,
				inline: data.subarray(2, 6)
			} : {
				type,
				hnid: u32(data, 2)
			});
		}
		return new Properties(cells, context);
	}
	has(id) {
		return this.cells.has(id);
	}
	type(id) {
		return this.cells.get(id)?.type;
	}
	ids() {
		return [...this.cells.keys()];
	}
	async bytes(id) {
		const cell = this.cells.get(id);
		if (!cell) return null;
		if (cell.inline) return cell.inline.slice();
		return cell.hnid ? this.context.resolve(cell.hnid) : /* @__PURE__ */ new Uint8Array(0);
	}
	/** A text property (UTF-16 or 8-bit as windows-1252); empty when missing or of another type. */
	async string(id) {
		const type = this.type(id);
		if (type !== PT.unicode && type !== PT.string8) return "";
		const bytes = await this.bytes(id) ?? /* @__PURE__ */ new Uint8Array(0);
		return (type === PT.unicode ? utf16.decode(bytes) : decodeWindows1252(bytes)).replace(/\u0000+$/, "");
	}
	/** A number property; 0 when missing. */
	async number(id) {
		const type = this.type(id);
		const bytes = await this.bytes(id);
		if (!bytes || type === void 0) return 0;
		const view = viewOf(bytes);
		if (type === PT.boolean && bytes.length >= 1) return bytes[0] !== 0 ? 1 : 0;
		if (type === PT.int16 && bytes.length >= 2) return view.getInt16(0, true);
		if ((type === PT.int32 || type === PT.error) && bytes.length >= 4) return view.getInt32(0, true);
		if (type === PT.float && bytes.length >= 4) return view.getFloat32(0, true);
		if (type === PT.double && bytes.length >= 8) return view.getFloat64(0, true);
		if ((type === PT.int64 || type === PT.currency) && bytes.length >= 8) return Number(view.getBigInt64(0, true));
		return 0;
	}
	async bool(id) {
		const bytes = await this.bytes(id);
		return this.type(id) === PT.boolean && !!bytes && bytes.length > 0 && bytes[0] !== 0;
	}
	/** A time property as milliseconds since 1970; null when missing. */
	async time(id) {
		if (this.type(id) !== PT.time) return null;
		const bytes = await this.bytes(id);
		if (!bytes || bytes.length < 8) return null;
		return Number(viewOf(bytes).getBigUint64(0, true) / 10000n) - FILETIME_EPOCH_MS;
	}
	/** A binary property; null when missing or of another type. */
	async binary(id) {
		return this.type(id) === PT.binary ? this.bytes(id) : null;
	}
	/** A property as a plain value: text, number, boolean, Date, bytes or a list of texts; undefined when missing. */
	async value(id) {
		const type = this.type(id);
		if (type === void 0) return void 0;
		if (type === PT.unicode || type === PT.string8) return this.string(id);
		if (type === PT.boolean) return this.bool(id);
		if (type === PT.time) {
			const ms = await this.time(id);
			return ms === null ? void 0 : new Date(ms);
		}
		if (type === PT.binary || type === PT.guid) return await this.bytes(id) ?? void 0;
		if (type === PT.multiUnicode || type === PT.multiString8) return this.strings(id, type);
		if ([
			PT.int16,
			PT.int32,
			PT.float,
			PT.double,
			PT.int64,
			PT.currency,
			PT.appTime
		].includes(type)) return this.number(id);
	}
	async strings(id, type) {
		const bytes = await this.bytes(id) ?? /* @__PURE__ */ new Uint8Array(0);
		if (bytes.length < 4) return [];
		const view = viewOf(bytes);
		const count = view.getUint32(0, true);
		if (count > (bytes.length - 4) / 4) return [];
		const offsets = Array.from({ length: count }, (_, i) => view.getUint32(4 + 4 * i, true));
		return offsets.map((start, i) => {
			const end = i + 1 < count ? offsets[i + 1] : bytes.length;
			const part = start <= end && end <= bytes.length ? bytes.subarray(start, end) : /* @__PURE__ */ new Uint8Array(0);
			return (type === PT.multiUnicode ? utf16.decode(part) : decodeWindows1252(part)).replace(/\u0000+$/, "");
		});
	}
	/** The node id of an object property (an embedded message or a stream). */
	async objectNid(id) {
		const cell = this.cells.get(id);
		if (!cell || cell.type !== PT.object || !cell.hnid) return null;
		if ((cell.hnid & 31) !== 0) return cell.hnid;
		const held = this.context.heap.get(cell.hnid);
		return held.length >= 4 ? viewOf(held).getUint32(0, true) : null;
	}
};
/** A table context: its columns and its rows, each row read as properties. */
var Table = class Table {
	context;
	columns;
	rows;
	cebOffset;
	constructor(context, columns, rows, cebOffset) {
		this.context = context;
		this.columns = columns;
		this.rows = rows;
		this.cebOffset = cebOffset;
	}
	static async open(context) {
		const { heap } = context;
		if (heap.clientSig !== 124) fail("a table of the wrong kind");
		const info = heap.get(heap.userRoot);
		if (info.length < 22 || info[0] !== 124) fail("a table without its header");
		const view = viewOf(info);
		const count = info[1];
		if (count > MAX_COLUMNS || 22 + count * 8 > info.length) fail("table columns beyond their header");
		const cebOffset = view.getUint16(6, true);
		const rowSize = view.getUint16(8, true);
		const columns = /* @__PURE__ */ new Map();
		for (let i = 0; i < count; i++) {
			const at = 22 + i * 8;
			const tag = view.getUint32(at, true);
			const column = {
				type: tag & 65535,
				offset: view.getUint16(at + 4, true),
				size: info[at + 6],
				bit: info[at + 7]
			};
			if (column.offset + column.size > rowSize || cebOffset + (column.bit >> 3) >= rowSize) fail("a table column outside its row");
			columns.set(tag >>> 16, column);
		}
		const rowsHnid = view.getUint32(14, true);
		const rows = [];
		if (rowsHnid !== 0 && rowSize > 0) {
			const blocks = (rowsHnid & 31) === 0 ? [heap.get(rowsHnid)] : await context.file.dataBlocks((context.subnodes.get(rowsHnid) ?? fail("table rows missing")).data);
			for (const block of blocks) {
				for (let at = 0; at + rowSize <= block.length; at += rowSize) rows.push(block.subarray(at, at + rowSize));
				if (rows.length > MAX_TABLE_ROWS) fail("a table with too many rows");
			}
		}
		return new Table(context, columns, rows, cebOffset);
	}
	get length() {
		return this.rows.length;
	}
	rowId(index) {
		return u32(this.rows[index], 0);
	}
	/** The cells of one row as properties. */
	row(index) {
		const row = this.rows[index];
		const cells = /* @__PURE__ */ new Map();
		for (const [id, c] of this.columns) {
			if ((row[this.cebOffset + (c.bit >> 3)] & 128 >> (c.bit & 7)) === 0) continue;
			const value = row.subarray(c.offset, c.offset + c.size);
			if (TC_INLINE.has(c.type)) cells.set(id, {
				type: c.type,
				inline: value
			});
			else if (c.size === 4) cells.set(id, {
				type: c.type,
				hnid: u32(row, c.offset)
			});
		}
		return new Properties(cells, this.context);
	}
};
var NID_RECIPIENTS = 1682;
var NID_ATTACHMENTS = 1649;
var NID_NAME_TO_ID_MAP = 97;
var tableNid = (folder, type) => folder & -32 | type;
var TAG = {
	subject: 55,
	messageClass: 26,
	displayName: 12289,
	containerClass: 13843,
	contentCount: 13826,
	messageSize: 3592,
	messageFlags: 3591,
	body: 4096,
	html: 4115,
	rtfCompressed: 4105,
	attachMethod: 14085,
	attachData: 14081
};
/** An opened PST or OST file. */
var PstArchive = class PstArchive {
	file;
	constructor(file) {
		this.file = file;
	}
	static async open(provider, size) {
		return new PstArchive(await PstFile.open(provider, size));
	}
	async root() {
		return PstFolder.open(this.file, 290);
	}
	async folder(nid) {
		return PstFolder.open(this.file, nid);
	}
	/** A message (or other item) node, read whole. */
	async message(nid) {
		const node = this.file.node(nid);
		return PstMessage.open(this.file, node.data, node.sub);
	}
	named = null;
	/** The property id of a named property (its set's GUID in lower case, and its number or name), or null. */
	async namedId(set, name) {
		this.named ??= this.namedProperties().then((map) => {
			const byName = /* @__PURE__ */ new Map();
			for (const [id, entry] of map) byName.set(`${entry.guid}|${entry.name}`, id);
			return byName;
		});
		return (await this.named).get(`${set.toLowerCase()}|${name}`) ?? null;
	}
	/** The node ids of the messages directly below a folder, in node order. */
	messageNodes(folderNid) {
		return this.file.childNodes(folderNid).filter((n) => (n.nid & 31) === 4).map((n) => n.nid);
	}
	/** Named properties: property id (0x8000 and up) to {guid index or GUID, name or number}. */
	async namedProperties() {
		const node = this.file.node(NID_NAME_TO_ID_MAP);
		const props = Properties.fromContext(await NodeContext.open(this.file, node.data, node.sub));
		const [guids, entries, strings] = await Promise.all([
			props.binary(2),
			props.binary(3),
			props.binary(4)
		]);
		return readNameMap(guids ?? /* @__PURE__ */ new Uint8Array(0), entries ?? /* @__PURE__ */ new Uint8Array(0), strings ?? /* @__PURE__ */ new Uint8Array(0));
	}
	close() {
		this.file.close();
	}
};
var PS_MAPI = "00020328-0000-0000-c000-000000000046";
var PS_PUBLIC_STRINGS = "00020329-0000-0000-c000-000000000046";
function guidText(b, at) {
	const hex = (from, to, reverse) => {
		const part = [...b.subarray(at + from, at + to)];
		return (reverse ? part.reverse() : part).map((x) => x.toString(16).padStart(2, "0")).join("");
	};
	return `${hex(0, 4, true)}-${hex(4, 6, true)}-${hex(6, 8, true)}-${hex(8, 10, false)}-${hex(10, 16, false)}`;
}
function readNameMap(guids, entries, strings) {
	const map = /* @__PURE__ */ new Map();
	const ev = new DataView(entries.buffer, entries.byteOffset, entries.byteLength);
	const sv = new DataView(strings.buffer, strings.byteOffset, strings.byteLength);
	const utf16 = new TextDecoder("utf-16le");
	for (let at = 0; at + 8 <= entries.length; at += 8) {
		const value = ev.getUint32(at, true);
		const guidField = ev.getUint16(at + 4, true);
		const index = ev.getUint16(at + 6, true);
		const guidIndex = guidField >>> 1;
		const guid = guidIndex === 1 ? PS_MAPI : guidIndex === 2 ? PS_PUBLIC_STRINGS : 16 * (guidIndex - 3) + 16 <= guids.length && guidIndex >= 3 ? guidText(guids, 16 * (guidIndex - 3)) : "";
		let name = value;
		if (guidField & 1) {
			if (value + 4 > strings.length) continue;
			const length = sv.getUint32(value, true);
			if (value + 4 + length > strings.length) continue;
			name = utf16.decode(strings.subarray(value + 4, value + 4 + length));
		}
		map.set(32768 + index, {
			guid,
			name
		});
	}
	return map;
}
var PstFolder = class PstFolder {
	file;
	nid;
	props;
	constructor(file, nid, props) {
		this.file = file;
		this.nid = nid;
		this.props = props;
	}
	static async open(file, nid) {
		const node = file.node(nid);
		return new PstFolder(file, nid, Properties.fromContext(await NodeContext.open(file, node.data, node.sub)));
	}
	displayName() {
		return this.props.string(TAG.displayName);
	}
	containerClass() {
		return this.props.string(TAG.containerClass);
	}
	contentCount() {
		return this.props.number(TAG.contentCount);
	}
	async table(type) {
		const nid = tableNid(this.nid, type);
		if (!this.file.hasNode(nid)) return null;
		const node = this.file.node(nid);
		return Table.open(await NodeContext.open(this.file, node.data, node.sub));
	}
	async subfolders() {
		const table = await this.table(13);
		if (!table) return [];
		const out = [];
		for (let i = 0; i < table.length; i++) {
			const nid = table.rowId(i);
			if (nid !== this.nid && this.file.hasNode(nid)) out.push(await PstFolder.open(this.file, nid));
		}
		return out;
	}
	/** How many items the folder's contents table holds. */
	async itemCount() {
		return (await this.table(14))?.length ?? 0;
	}
	/** The folder's items with subject and class, reporting (index, total) before each. */
	async listItems(progress = () => {}) {
		const table = await this.table(14);
		if (!table) return [];
		const out = [];
		for (let i = 0; i < table.length; i++) {
			progress(i, table.length);
			const row = table.row(i);
			out.push({
				nid: table.rowId(i),
				subject: await row.string(TAG.subject),
				messageClass: await row.string(TAG.messageClass)
			});
		}
		return out;
	}
};
/** A message, or an embedded message, with its recipients and attachments. */
var PstMessage = class PstMessage {
	file;
	context;
	props;
	constructor(file, context, props) {
		this.file = file;
		this.context = context;
		this.props = props;
	}
	static async open(file, dataBid, subBid) {
		const context = await NodeContext.open(file, dataBid, subBid);
		return new PstMessage(file, context, Properties.fromContext(context));
	}
	/** PidTagRtfCompressed decompressed to RTF text; empty when there is none. */
	async rtf() {
		const bytes = await this.props.binary(TAG.rtfCompressed);
		return bytes ? decompressRtf(bytes) : "";
	}
	async subTable(nid) {
		const sub = this.context.subnodes.get(nid);
		if (!sub) return null;
		return Table.open(await NodeContext.open(this.file, sub.data, sub.sub));
	}
	/** One property set per recipient. */
	async recipients() {
		const table = await this.subTable(NID_RECIPIENTS);
		return table ? Array.from({ length: table.length }, (_, i) => table.row(i)) : [];
	}
	attachments = null;
	/** The attachment table, read once for all the attachments. */
	attachmentTable() {
		return this.attachments ??= this.subTable(NID_ATTACHMENTS);
	}
	/** How many attachments the attachment table lists. */
	async attachmentCount() {
		return (await this.attachmentTable())?.length ?? 0;
	}
	/** The attachment at `index` of the attachment table, read whole. */
	async attachment(index) {
		const table = await this.attachmentTable();
		if (!table || index >= table.length) throw new Error("No such attachment");
		const sub = this.context.subnodes.get(table.rowId(index));
		if (!sub) throw new Error("The attachment's data is missing");
		const context = await NodeContext.open(this.file, sub.data, sub.sub);
		return new PstAttachment(this.file, context, Properties.fromContext(context));
	}
};
var PstAttachment = class {
	file;
	context;
	props;
	constructor(file, context, props) {
		this.file = file;
		this.context = context;
		this.props = props;
	}
	/** The message embedded in an attachment of method 5, or null. */
	async embedded() {
		const nid = await this.props.objectNid(TAG.attachData);
		const sub = nid === null ? void 0 : this.context.subnodes.get(nid);
		return sub ? PstMessage.open(this.file, sub.data, sub.sub) : null;
	}
};
var TECHNICAL_FOLDER = /* @__PURE__ */ new Set([
	"Root - Mailbox",
	"Root - Public",
	"IPM_SUBTREE",
	"NON_IPM_SUBTREE"
]);
var MAX_EMBEDDING = 8;
var YIELD_MS = 30;
var PST_WINDOWS = {
	sizes: [65536, 1048576],
	capacity: 32
};
var P = {
	subject: 55,
	displayTo: 3588,
	displayCc: 3587,
	submitTime: 57,
	deliveryTime: 3590,
	creationTime: 12295,
	messageSize: 3592,
	messageFlags: 3591,
	body: 4096,
	html: 4115,
	internetCodepage: 16350,
	messageCodepage: 16381,
	messageId: 4149,
	inReplyTo: 4162,
	references: 4153,
	transportHeaders: 125,
	recipientType: 3093,
	displayName: 12289,
	addressType: 12290,
	emailAddress: 12291,
	smtpAddress: 14846,
	longFilename: 14087,
	filename: 14084,
	attachMethod: 14085,
	attachData: 14081,
	attachMime: 14094,
	contentId: 14098
};
/** Progress while the B-trees are read, from the page reads that pass by. */
var IndexProgress = class {
	pageSize;
	report;
	off;
	stack = [];
	trees = 0;
	constructor(pageSize, report) {
		this.pageSize = pageSize;
		this.report = report;
		this.off = pageSize === 4096 ? {
			count: 4056,
			level: 4061
		} : {
			count: 488,
			level: 491
		};
	}
	seen(buffer, length, position) {
		if (this.trees >= 2 || length !== this.pageSize || position % this.pageSize !== 0) return;
		const count = buffer[this.off.count];
		const level = buffer[this.off.level];
		if (this.stack.length === 0 && level === 0) this.trees++;
		else if (level > 0) this.stack.push({
			count,
			done: 0
		});
		else this.stack[this.stack.length - 1].done++;
		while (this.stack.length > 0 && this.stack[this.stack.length - 1].done >= this.stack[this.stack.length - 1].count) {
			this.stack.pop();
			if (this.stack.length > 0) this.stack[this.stack.length - 1].done++;
			else this.trees++;
		}
		this.report(this.fraction());
	}
	fraction() {
		const weights = [.85, .15];
		let sum = weights.slice(0, Math.min(2, this.trees)).reduce((a, b) => a + b, 0);
		if (this.trees < 2) {
			let share = 0;
			let m = 1;
			for (const entry of this.stack) {
				share += entry.done / Math.max(1, entry.count) * m;
				m /= Math.max(1, entry.count);
			}
			sum += weights[this.trees] * share;
		}
		return Math.min(1, sum);
	}
};
/** A time value's milliseconds when finite and above 0, else 0. */
var pstTime = (value) => value !== null && Number.isFinite(value) && value > 0 ? value : 0;
var ADDRESS_FORM = /^[^\s<>@]+@[^\s<>@]+$/;
/** A person from a name and the address properties; none when neither gives anything. */
function pstPerson(name, addressType, emailAddress, smtpAddress) {
	const n = name.trim();
	const candidate = smtpAddress.includes("@") ? smtpAddress : addressType === "" || addressType.toLowerCase() === "smtp" ? emailAddress : "";
	const address = ADDRESS_FORM.test(candidate.trim()) ? candidate.trim() : "";
	if (!n && !address) return void 0;
	return {
		name: n || address,
		address
	};
}
async function personOf(props, tags) {
	const [name, type, email, smtp] = await Promise.all(tags.map((t) => props.string(t)));
	return pstPerson(name, type, email, smtp);
}
/** The sender shown (`from`) and the delegate who sent on its behalf (`sender`). */
async function pstSenders(props) {
	const represented = await personOf(props, [
		66,
		100,
		101,
		23810
	]);
	const sender = await personOf(props, [
		3098,
		3102,
		3103,
		23809
	]);
	return {
		from: represented ?? sender,
		sender: represented && sender && (represented.address !== sender.address || represented.name !== sender.name) ? sender : void 0
	};
}
var CHARSET = /charset\s*=\s*["']?([A-Za-z0-9_-]+)/i;
function decodeHtml(bytes, codePage) {
	if (codePage !== 0) return decodeCodePage(bytes, codePage);
	const head = String.fromCharCode(...bytes.subarray(0, 2048));
	const charset = CHARSET.exec(head)?.[1].toLowerCase();
	if (charset && charset !== "windows-1252") try {
		return new TextDecoder(charset).decode(bytes);
	} catch {}
	return decodeCodePage(bytes, 1252);
}
/** The plain, HTML and RTF bodies of a message. */
async function pstBodies(message) {
	const props = message.props;
	const codePage = await props.number(P.internetCodepage) || await props.number(P.messageCodepage) || 0;
	let html = "";
	const htmlBytes = await props.binary(P.html);
	if (htmlBytes) html = decodeHtml(htmlBytes, codePage).replace(/^\ufeff/, "");
	else html = await props.string(P.html);
	return {
		text: await props.string(P.body),
		html,
		rtf: await message.rtf()
	};
}
async function itemDate(props) {
	return pstTime(await props.time(P.submitTime)) || pstTime(await props.time(P.deliveryTime)) || pstTime(await props.time(P.creationTime));
}
async function recipientsOf(message, item) {
	try {
		for (const r of await message.recipients()) {
			const [name, type, email, smtp] = await Promise.all([
				r.string(P.displayName),
				r.string(P.addressType),
				r.string(P.emailAddress),
				r.string(P.smtpAddress)
			]);
			const person = pstPerson(name, type, email, type.toLowerCase() === "smtp" && email !== "" ? email : smtp);
			if (!person) continue;
			const kind = await r.number(P.recipientType);
			(kind === 2 ? item.cc : kind === 3 ? item.bcc : item.to).push(person);
		}
	} catch {}
	if (item.to.length + item.cc.length + item.bcc.length > 0) return;
	const names = async (tag) => splitDisplayNames(await message.props.string(tag)).map((name) => ({
		name,
		address: ""
	}));
	item.to = await names(P.displayTo);
	item.cc = await names(P.displayCc);
}
async function attachmentsOf(message, depth) {
	const out = [];
	let count = 0;
	try {
		count = await message.attachmentCount();
	} catch {
		return out;
	}
	for (let i = 0; i < count; i++) try {
		const attachment = await message.attachment(i);
		const props = attachment.props;
		const name = await props.string(P.longFilename) || await props.string(P.filename) || await props.string(P.displayName);
		if (await props.number(P.attachMethod) === 5) {
			if (depth >= MAX_EMBEDDING) continue;
			const embedded = await attachment.embedded();
			if (embedded) out.push({
				name,
				mimeType: "message/rfc822",
				message: await extract(embedded, depth + 1)
			});
			continue;
		}
		const data = await props.binary(P.attachData);
		if (!data) continue;
		const contentId = (await props.string(P.contentId)).replace(/^</, "").replace(/>$/, "").trim();
		out.push({
			name,
			mimeType: await props.string(P.attachMime),
			...contentId ? { contentId } : {},
			data
		});
	} catch {}
	return out;
}
/** A message of the file as an `OutlookItem`; embedded messages down to eight levels. */
async function extract(message, depth) {
	const props = message.props;
	const { from, sender } = await pstSenders(props);
	const bodies = await pstBodies(message);
	const item = {
		subject: cleanSubject(await props.string(P.subject)),
		...from ? { from } : {},
		...sender ? { sender } : {},
		to: [],
		cc: [],
		bcc: [],
		date: await itemDate(props),
		messageId: await props.string(P.messageId),
		inReplyTo: await props.string(P.inReplyTo),
		references: await props.string(P.references),
		transportHeaders: await props.string(P.transportHeaders),
		text: bodies.text,
		html: bodies.html,
		rtfText: bodies.text.trim() || bodies.html.trim() || !bodies.rtf ? "" : rtfToText(bodies.rtf),
		attachments: []
	};
	await recipientsOf(message, item);
	item.attachments = await attachmentsOf(message, depth);
	return item;
}
var siblingCollator;
/** The order of sibling folders' names, made once and only for siblings to sort: making one is slow. */
var folderCollator = () => siblingCollator ??= new Intl.Collator(void 0, {
	numeric: true,
	sensitivity: "base"
});
var pause = () => new Promise((resolve) => setTimeout(resolve, 0));
var PstReader = class PstReader {
	pst;
	cache;
	constructor(pst, cache = null) {
		this.pst = pst;
		this.cache = cache;
	}
	static async open(file, onProgress) {
		const head = await readBytes(file, 0, Math.min(file.size, 1024));
		const finding = checkPstHeader(head);
		if (finding === "outlook-ansi" || finding === "outlook-encrypted") throw new OutlookFileError(finding);
		if (finding !== null || String.fromCharCode(...head.subarray(0, 4)) !== "!BDN") throw new Error("This is not a PST or OST file");
		const cache = new WindowedReader(file, PST_WINDOWS);
		const progress = new IndexProgress(head[10] === 36 ? 4096 : 512, (f) => onProgress(.08 * f));
		return new PstReader(await PstArchive.open({
			readFile: async (buffer, offset, length, position) => {
				const n = await cache.readFile(buffer, offset, length, position);
				progress.seen(buffer.subarray(offset), length, position);
				return n;
			},
			close: () => {}
		}, file.size), cache);
	}
	/** The root's subfolders, the personal-folders top and the technical roots replaced by what they hold. */
	async topFolders() {
		const out = [];
		const seen = /* @__PURE__ */ new Set();
		const place = async (folder, byNid) => {
			if (seen.has(folder.nid)) return;
			seen.add(folder.nid);
			if (!(byNid && folder.nid === 32802 || TECHNICAL_FOLDER.has(await folder.displayName()))) return void out.push(folder);
			for (const child of await folder.subfolders()) await place(child, false);
		};
		for (const folder of await (await this.pst.root()).subfolders()) await place(folder, true);
		return out;
	}
	/** Every folder below the top folders, depth first, siblings in the order of their names. */
	async walk(report) {
		const out = [];
		const seen = /* @__PURE__ */ new Set();
		const visit = async (folders, depth, parent) => {
			const fresh = folders.filter((f) => !seen.has(f.nid));
			fresh.forEach((f) => seen.add(f.nid));
			const named = await Promise.all(fresh.map(async (folder) => ({
				folder,
				name: await folder.displayName() || "–"
			})));
			if (named.length > 1) {
				const collator = folderCollator();
				named.sort((a, b) => collator.compare(a.name, b.name));
			}
			for (const { folder, name } of named) {
				const entry = {
					folder,
					key: String(folder.nid),
					name,
					depth,
					parent,
					cls: await folder.containerClass(),
					estimate: Math.max(0, await folder.contentCount())
				};
				out.push(entry);
				report(out.length, 0);
				const children = await folder.subfolders().catch(() => []);
				await visit(children, depth + 1, entry.key);
			}
		};
		await visit(await this.topFolders(), 0, null);
		return out;
	}
	/** The summary of one listed item, read whole. */
	async listRecord(item, folderKey, wantText) {
		const message = await this.pst.message(item.nid);
		const props = message.props;
		const { from } = await pstSenders(props);
		let text = "";
		if (wantText) {
			const bodies = await pstBodies(message);
			text = extractSearchText({
				text: bodies.text,
				html: bodies.html
			});
			if (!text && bodies.rtf) text = extractSearchText({ text: rtfToText(bodies.rtf) });
		}
		const size = await props.number(P.messageSize);
		const to = await props.string(P.displayTo) || await props.string(P.displayCc);
		return {
			folder: folderKey,
			subject: cleanSubject(await props.string(P.subject)),
			from: from ? from.name || from.address : "",
			fromAddress: from?.address ?? "",
			to: summarizeNames(splitDisplayNames(to)),
			date: await itemDate(props),
			size: Number.isFinite(size) ? size : 0,
			maybeAttachments: (await props.number(P.messageFlags) & 16) !== 0,
			ref: item,
			...text ? { text } : {}
		};
	}
	async scan(sink, options) {
		const entries = await this.walk((c) => sink.progress(.08 + c / (c + 8) * .04));
		if (options.cancelled()) return;
		const mailFolders = entries.filter((e) => !isItemFolderClass(e.cls));
		const total = mailFolders.reduce((n, e) => n + e.estimate, 0);
		let work = 0;
		let foldersDone = 0;
		const overall = (x) => .12 + .88 * Math.min(.99, total > 0 ? work / total : (foldersDone + x) / Math.max(1, mailFolders.length));
		let lastYield = Date.now();
		for (const entry of entries) {
			if (options.cancelled()) return;
			sink.folder({
				key: entry.key,
				name: entry.name,
				parent: entry.parent,
				depth: entry.depth
			});
			if (isItemFolderClass(entry.cls)) {
				const count = await entry.folder.itemCount().catch(() => 0);
				if (count > 0) sink.skipped(count);
				continue;
			}
			let items;
			try {
				items = await entry.folder.listItems((index, count) => {
					if (index % 64 !== 0 || count <= 0) return;
					sink.progress(total > 0 ? .12 + .88 * Math.min(.99, (work + index / count * entry.estimate * .4) / total) : overall(index / count * .4));
				});
			} catch {
				foldersDone++;
				continue;
			}
			work += .4 * items.length;
			let nonMail = 0;
			for (let i = 0; i < items.length; i++) {
				if (options.cancelled()) return;
				const item = items[i];
				if (!isMailClass(item.messageClass)) {
					nonMail++;
					work += .6;
					continue;
				}
				let summary;
				try {
					summary = await this.listRecord(item, entry.key, options.wantText);
				} catch {
					summary = {
						folder: entry.key,
						subject: cleanSubject(item.subject),
						from: "",
						fromAddress: "",
						to: "",
						date: 0,
						size: 0,
						maybeAttachments: false,
						ref: item
					};
				}
				sink.message(summary);
				work += .6;
				if ((i + 1) % 16 === 0) sink.progress(overall(.4 + (i + 1) / items.length * .6));
				if (Date.now() - lastYield >= YIELD_MS) {
					await pause();
					lastYield = Date.now();
				}
			}
			foldersDone++;
			if (nonMail > 0) sink.skipped(nonMail);
			sink.progress(overall(0));
		}
		sink.progress(1);
	}
	async item(ref) {
		return extract(await this.pst.message(ref.nid), 0);
	}
	async load(ref, header) {
		return toViewerMessage(await this.item(ref), header);
	}
	async raw(ref, _header, maxBytes) {
		return toRawMessage(await this.item(ref), maxBytes);
	}
	dispose() {
		this.cache?.clear();
		this.pst.close();
	}
};
export { PstReader };
