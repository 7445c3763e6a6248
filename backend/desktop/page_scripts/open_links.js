// The shell-open service's page script: a click of the user on a link that opens a new window
// ("_blank") for a web, mail or telephone address goes to the default handler instead.
(() => {
  document.addEventListener("click", (event) => {
    if (!event.isTrusted || event.defaultPrevented || event.button !== 0) return;
    const link = event.target instanceof Element ? event.target.closest("a[href]") : null;
    if (!link || link.target !== "_blank") return;
    if (!/^(https?:\/\/|mailto:|tel:)/i.test(link.href)) return;
    event.preventDefault();
    window.__korvantaShell
      .call({ kind: "shell", op: "shell:open", args: { path: link.href } })
      .catch((error) => console.warn("The link could not be opened:", error));
  });
})();
