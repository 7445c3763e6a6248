// Giving way to the worker's other work (answers to its reads, requests of the page) between two
// pieces of long work, without the delay of a timer: browsers hold 0 ms timers back by up to 4 ms
// after a few rounds, Node by 1 ms. Node has setImmediate; a worker posts itself a message instead.
// Imports no other format folder.
let channel: MessageChannel | undefined;
const waiting: (() => void)[] = [];

/** Resolves once the tasks that were waiting when it was called have had their turn. */
export function giveWay(): Promise<void> {
  return new Promise((resolve) => {
    if (typeof setImmediate === "function") {
      setImmediate(resolve);
      return;
    }
    if (!channel) {
      channel = new MessageChannel();
      channel.port1.onmessage = () => waiting.shift()?.();
    }
    waiting.push(resolve);
    channel.port2.postMessage(null);
  });
}
