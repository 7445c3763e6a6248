// The worker's code as a library for Node (tools/worker-cli.mjs and the worker-thread test).
export { startMessageLoop } from "./messageLoop";
export { MessageStore } from "./messageStore";
export { ReadBroker } from "./readBroker";
export { RemoteFile } from "./remoteFile";
