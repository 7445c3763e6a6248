// What one Outlook item may hold once it is built, over all its levels of attached messages: a
// bounded number of attachments and attached messages, a bounded sum of attachment bytes, and a
// bounded number of recipients per message. A file can name one attachment, one attached message or
// one recipient row many times over in a few bytes; the item keeps what fits and notes that it was cut.

export const MAX_ITEM_PARTS = 1_000;
export const MAX_ITEM_BYTES = 256 * 1024 * 1024;
export const MAX_ITEM_RECIPIENTS = 10_000;

export class ItemBudget {
  private parts = 0;
  private bytes = 0;
  /** Whether something was left out because it did not fit. */
  cut = false;

  /** Whether one more part of `size` bytes fits; it is counted when it does, else the item is cut. */
  take(size: number): boolean {
    if (this.parts + 1 > MAX_ITEM_PARTS || this.bytes + size > MAX_ITEM_BYTES) {
      this.cut = true;
      return false;
    }
    this.parts++;
    this.bytes += size;
    return true;
  }

  /** How many of `count` recipients a message keeps; fewer cut the item. */
  recipients(count: number): number {
    if (count > MAX_ITEM_RECIPIENTS) this.cut = true;
    return Math.min(count, MAX_ITEM_RECIPIENTS);
  }
}
