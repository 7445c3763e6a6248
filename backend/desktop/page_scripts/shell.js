// The shell's page script, in the page's own world of the top frame: the object through which
// the page interface modules call the program (window.__korvantaShell) and through which the
// program delivers events to the page's listeners.
(() => {
  if (window.__korvantaShell || location.protocol !== "korvanta:" || location.host !== "localhost") return;
  const pending = new Map();
  const listeners = new Map();
  let nextCall = 1;
  let nextListener = 1;

  window.addEventListener("message", (event) => {
    if (event.source !== window) return;
    const data = event.data;
    if (data === null || typeof data !== "object" || typeof data.korvantaReply !== "number") return;
    const call = pending.get(data.korvantaReply);
    if (!call) return;
    pending.delete(data.korvantaReply);
    if (data.ok) call.resolve(data.result);
    else call.reject(data.error);
  });

  const shell = {
    // Sends one call ({kind: "command", cmd, args} or {kind: "shell", op, args}); resolves with
    // the answer's JSON text, rejects with the error text.
    call(message) {
      return new Promise((resolve, reject) => {
        const id = nextCall++;
        pending.set(id, { resolve, reject });
        window.postMessage({ korvantaCall: id, message: JSON.stringify(message) }, "*");
      });
    },
    addListener(event, handler) {
      const id = nextListener++;
      if (!listeners.has(event)) listeners.set(event, new Map());
      listeners.get(event).set(id, handler);
      return id;
    },
    removeListener(event, id) {
      const handlers = listeners.get(event);
      if (handlers) handlers.delete(id);
    },
    // Called by the program with the event's name and its payload as JSON text; answers how many
    // listeners took it.
    dispatch(event, payloadText) {
      const handlers = listeners.get(event);
      if (!handlers || handlers.size === 0) return 0;
      const payload = JSON.parse(payloadText);
      let taken = 0;
      for (const [id, handler] of Array.from(handlers)) {
        try {
          handler({ event, id, payload });
          taken++;
        } catch (error) {
          console.error(error);
        }
      }
      return taken;
    },
  };
  Object.defineProperty(window, "__korvantaShell", { value: Object.freeze(shell) });
})();
