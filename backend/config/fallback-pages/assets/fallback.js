// The stand-in page of a build made before the real pages were built: it names the program and
// checks that module workers start.
const root = document.getElementById("root") ?? document.getElementById("print-status");
const heading = document.createElement("h1");
heading.textContent = "Korvanta";
const note = document.createElement("p");
note.textContent = "This build carries no pages yet. Build the front end and the program again.";
root.append(heading, note);

const worker = new Worker(new URL("./worker-fallback.js", import.meta.url), { type: "module" });
worker.addEventListener("message", (event) => {
  document.documentElement.dataset.worker = String(event.data);
  worker.terminate();
});
worker.postMessage("ping");
