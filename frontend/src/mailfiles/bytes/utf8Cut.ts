// Cutting UTF-8 bytes without splitting a character.
/** How many of `bytes` to keep so that at most `max` remain and no UTF-8 character is split. */
export function utf8Cut(bytes: Uint8Array, max: number): number {
  let n = Math.min(bytes.length, Math.max(0, max));
  if (n < bytes.length) while (n > 0 && (bytes[n] & 0xc0) === 0x80) n--;
  return n;
}
