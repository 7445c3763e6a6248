// Typed arrays that grow as lists do: twice their length at least, so that filling one costs a copy of
// each element a few times at most.

/**
 * `array` when it holds `length` elements, else a copy of it in an array of at least `length`, made by
 * `make`: `factor` times its length (a larger one for arrays that grow large and are written once a
 * place, since a place not yet written costs no memory while each copy does).
 */
export function grown<T extends Uint8Array | Int32Array | Uint32Array | Float64Array>(array: T, length: number, make: (n: number) => T, factor = 2): T {
  if (length <= array.length) return array;
  const next = make(Math.max(length, array.length * factor));
  next.set(array);
  return next;
}

type Column = Uint8Array | Int32Array | Uint32Array | Float64Array;

/** The columns of a table that grow together, each `grown` to hold `length`, in a new array of its own kind. */
export function grownColumns<T extends Column[]>(length: number, ...columns: T): T {
  return columns.map((column) => grown(column, length, (n) => new (column.constructor as new (n: number) => Column)(n))) as T;
}
