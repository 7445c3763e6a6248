// Hashing of numbers that come from outside: a random seed a table of its own, and a mix of the bits.

/** The hash's bits mixed so that each turns on all of them (the finaliser of MurmurHash3). */
export function mixed(hash: number): number {
  hash = Math.imul(hash ^ (hash >>> 16), 0x85ebca6b);
  hash = Math.imul(hash ^ (hash >>> 13), 0xc2b2ae35);
  return hash ^ (hash >>> 16);
}

export function randomSeed(): number {
  return crypto.getRandomValues(new Int32Array(1))[0];
}
