// Base64 bodies decoded straight from their bytes, in one pass and as mail readers read them: every
// byte that is no base64 letter (line ends, blanks, anything invalid) is skipped, and "=" ends the
// group it falls in, whose letters give the whole bytes they hold (two letters one byte, three two,
// a single letter none). Bodies that pad every line, or that hold nothing but padding or invalid
// bytes, cost a table look-up per byte.

const PAD = -2;
const OTHER = -1;

/** The value of each base64 letter by its byte; PAD for "=", OTHER for every other byte. */
const SEXTETS = new Int8Array(256).fill(OTHER);
for (const [i, c] of [..."ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/"].entries()) SEXTETS[c.charCodeAt(0)] = i;
SEXTETS[0x3d] = PAD;

/** A base64 decoding fed in pieces (the lines of a body, or the whole body at once). */
export class Base64Decoding {
  private out: Uint8Array;
  private length = 0;
  private group = 0;
  private letters = 0;

  /** `capacity`: the bytes expected; the output grows past it as more come. */
  constructor(capacity = 0) {
    this.out = new Uint8Array(capacity);
  }

  update(bytes: Uint8Array): void {
    let { out, length, group, letters } = this;
    for (let i = 0; i < bytes.length; i++) {
      const value = SEXTETS[bytes[i]!]!;
      if (value === OTHER || (value === PAD && letters === 0)) continue;
      if (length + 3 > out.length) out = this.grow(length);
      if (value === PAD) {
        length = endGroup(out, length, group, letters);
        group = letters = 0;
        continue;
      }
      group = (group << 6) | value;
      if (++letters < 4) continue;
      out[length] = group >> 16;
      out[length + 1] = group >> 8;
      out[length + 2] = group;
      length += 3;
      group = letters = 0;
    }
    this.length = length;
    this.group = group;
    this.letters = letters;
  }

  /**
   * The bytes of the whole groups decoded since the last call, a group begun held back: a view of the
   * output, valid until the next update.
   */
  takeWhole(): Uint8Array {
    const whole = this.out.subarray(0, this.length);
    this.length = 0;
    return whole;
  }

  /** The bytes decoded, the last group's included: a view of the output, whose buffer may be larger. */
  bytes(): Uint8Array {
    if (this.length + 3 > this.out.length) this.out = this.grow(this.length);
    this.length = endGroup(this.out, this.length, this.group, this.letters);
    this.group = this.letters = 0;
    return this.out.subarray(0, this.length);
  }

  private grow(length: number): Uint8Array {
    const bigger = new Uint8Array(Math.max(2 * this.out.length, 4_096));
    bigger.set(this.out.subarray(0, length));
    this.out = bigger;
    return bigger;
  }
}

/** Writes the whole bytes of a group of fewer than four letters at `length`; answers the new length. */
function endGroup(out: Uint8Array, length: number, group: number, letters: number): number {
  if (letters === 2) out[length++] = group >> 4;
  else if (letters === 3) {
    out[length++] = group >> 10;
    out[length++] = group >> 2;
  }
  return length;
}

/** The bytes a whole base64 body holds: at most three for each four of its bytes. */
export function decodeBase64(body: Uint8Array): Uint8Array {
  const decoding = new Base64Decoding(Math.ceil(body.length / 4) * 3);
  decoding.update(body);
  return decoding.bytes();
}
