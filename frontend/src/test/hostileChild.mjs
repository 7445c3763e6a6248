// A process of the mutation run (hostileFiles.test.ts), started as
//   node --max-old-space-size=512 hostileChild.mjs LIBRARY CASES
// CASES is a JSON file listing {path, name}; each file is read in turn as a mail file of that name
// through the library's readHostile, and one line of JSON follows each: how it ended, the milliseconds
// it took (wall and CPU), the heap the process holds afterwards and its largest resident size so far, in MiB.
import { readFileSync } from "node:fs";
import { pathToFileURL } from "node:url";
import { getHeapStatistics } from "node:v8";

const [library, cases] = process.argv.slice(2);
const { readHostile } = await import(pathToFileURL(library).href);
const mib = (n) => Math.round((n / 1048576) * 10) / 10;
for (const { path, name } of JSON.parse(readFileSync(cases, "utf8"))) {
  const bytes = new Uint8Array(readFileSync(path));
  const started = performance.now();
  const cpu = process.cpuUsage();
  const result = await readHostile(name, bytes);
  const ms = Math.round(performance.now() - started);
  const used = process.cpuUsage(cpu);
  const cpuMs = Math.round((used.user + used.system) / 1000);
  const heapMiB = mib(getHeapStatistics().total_heap_size);
  const rssMiB = mib(process.resourceUsage().maxRSS * 1024);
  process.stdout.write(`${JSON.stringify({ ...result, ms, cpuMs, heapMiB, rssMiB })}\n`);
}
process.exit(0);
