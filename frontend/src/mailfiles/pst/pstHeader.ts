// The quick check of a PST or OST file's head: whether its layout is one the reader reads.

export type PstFinding = "outlook-ansi" | "outlook-encrypted" | "read" | null;

/** Whether the head of a PST or OST file is of a layout the reader reads, else why not. */
export function checkPstHeader(head: Uint8Array): PstFinding {
  if (head.length < 514) return "read";
  const version = head[10] | (head[11] << 8);
  if (version === 14 || version === 15) return "outlook-ansi";
  if (version !== 23 && version !== 36) return "read";
  return head[513] === 2 ? "outlook-encrypted" : null;
}
