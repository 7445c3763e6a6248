// What the MSG reader needs of iconv-lite in the pages: decoding 8-bit strings by an encoding name.
// The package itself needs Node's Buffer, which a page or worker does not have.
import { decoderFor } from "./rtf";

export function decode(bytes: Uint8Array, encoding: string): string {
  const decoder = decoderFor(encoding.toLowerCase());
  if (!decoder) throw new Error(`Encoding not recognized: ${encoding}`);
  return decoder.decode(bytes);
}

export function encode(): never {
  throw new Error("encoding strings is not supported here");
}

export default { decode, encode };
