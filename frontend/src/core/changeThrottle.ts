// Limits how often a state is pushed on (the worker's state to the page, the print progress to its
// button): at most one post per interval, forced changes at once. A post that costs much (the
// folders of a file of a hundred thousand) waits twenty times its cost before the next one.

export class ChangeThrottle {
  private pending = false;
  private lastPost = -Infinity;
  private lastCost = 0;
  private timer: ReturnType<typeof setTimeout> | null = null;

  constructor(
    private readonly post: () => void,
    private readonly interval = 100,
  ) {}

  changed(force = false): void {
    this.pending = true;
    const since = Date.now() - this.lastPost;
    const wait = Math.max(this.interval, 20 * this.lastCost);
    if (force || since >= wait) {
      this.flush();
      return;
    }
    this.timer ??= setTimeout(() => this.flush(), wait - since);
  }

  private flush(): void {
    if (this.timer !== null) clearTimeout(this.timer);
    this.timer = null;
    if (!this.pending) return;
    this.pending = false;
    this.lastPost = Date.now();
    this.post();
    this.lastCost = Date.now() - this.lastPost;
  }
}
