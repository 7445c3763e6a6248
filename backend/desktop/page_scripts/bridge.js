// The shell's bridge, in the shell's own script world of the top frame only. It passes the
// calls of the page's shell script (window.__korvantaShell, posted to this window) to the
// channel handler, which exists in this world alone, and posts the answers back. Messages from
// frames or other windows are not calls.
(() => {
  if (location.protocol !== "korvanta:" || location.host !== "localhost") return;
  const channel = window.webkit.messageHandlers.korvanta;
  window.addEventListener("message", (event) => {
    if (event.source !== window) return;
    const data = event.data;
    if (data === null || typeof data !== "object" || typeof data.korvantaCall !== "number") return;
    const id = data.korvantaCall;
    const answer = (reply) => window.postMessage(Object.assign({ korvantaReply: id }, reply), "*");
    channel.postMessage(String(data.message)).then(
      (result) => answer({ ok: true, result }),
      (error) => answer({ ok: false, error: error && error.message !== undefined ? String(error.message) : String(error) }),
    );
  });
})();
