// Answers the stand-in page, which uses it to check that module workers start.
self.addEventListener("message", () => self.postMessage("ready"));
