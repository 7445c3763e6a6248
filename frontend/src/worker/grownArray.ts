// Typed arrays that grow as lists do: twice their length at least, so that filling one costs a copy of
// each element a few times at most.

/** `array` when it holds `length` elements, else a copy of it in an array of at least `length`, made by `make`. */
export function grown<T extends Uint8Array | Int32Array | Uint32Array | Float64Array>(array: T, length: number, make: (n: number) => T): T {
  if (length <= array.length) return array;
  const next = make(Math.max(length, array.length * 2));
  next.set(array);
  return next;
}
