// The extract view's exports as a library for Node (tools/worker-cli.mjs --extract): the files the
// view offers for a result, written by the window's writers as the view hands them to the save.
export { offeredExports, writtenExport } from "./exportFiles";
export { extractWriters } from "./formats/extractWriters";
