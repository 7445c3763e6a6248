// Limits how often a state is pushed on (the worker's state to the page, the print progress to its
// button): at most one post per interval, forced changes at once.

export class ChangeThrottle {
  private pending = false;
  private lastPost = -Infinity;
  private timer: ReturnType<typeof setTimeout> | null = null;

  constructor(
    private readonly post: () => void,
    private readonly interval = 100,
  ) {}

  changed(force = false): void {
    this.pending = true;
    const since = Date.now() - this.lastPost;
    if (force || since >= this.interval) {
      this.flush();
      return;
    }
    this.timer ??= setTimeout(() => this.flush(), this.interval - since);
  }

  private flush(): void {
    if (this.timer !== null) clearTimeout(this.timer);
    this.timer = null;
    if (!this.pending) return;
    this.pending = false;
    this.lastPost = Date.now();
    this.post();
  }
}
