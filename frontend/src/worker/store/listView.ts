// A folder's messages as the page lists them: in an order (by date as kept, the other orders sorted
// once per folder version and kept), filtered by a query, a page of them at a time.
import { folderNumber } from "../folderIds";
import { comparison } from "../orders";
import type { ListQuery, ListResult, MessageSummary } from "../protocol";
import type { SearchIndexes } from "../searchIndex";
import type { Folder, FolderRegistry } from "./folderRegistry";

interface View {
  ids: number[];
  reversed: boolean;
}

interface Orders {
  version: number;
  byKey: Map<string, number[]>;
}

export class ListView {
  /** By the folder's list of ids, which lives as long as the folder (its handle is made afresh each time). */
  private orders = new WeakMap<number[], Orders>();

  constructor(
    private readonly registry: FolderRegistry,
    private readonly index: SearchIndexes,
  ) {}

  list(q: ListQuery): ListResult {
    const view = this.view(q);
    if (!view) return { total: 0, items: [] };
    const { table } = this.registry;
    const total = view.ids.length;
    const from = Math.max(0, Math.floor(q.offset ?? 0));
    const to = Math.min(total, from + Math.max(0, Math.floor(q.limit ?? total)));
    const items: MessageSummary[] = [];
    for (let i = from; i < to; i++) items.push(table.summary(view.ids[view.reversed ? total - 1 - i : i]));
    return { total, items };
  }

  listIds(q: ListQuery): number[] {
    const view = this.view(q);
    if (!view) return [];
    return view.reversed ? [...view.ids].reverse() : [...view.ids];
  }

  private view(q: ListQuery): View | null {
    const folder = this.registry.folders.get(folderNumber(q.folderId));
    if (!folder) return null;
    const order = this.ordered(folder, q);
    const query = (q.query ?? "").trim();
    if (!query) return order;
    const hits = this.index.hits(query);
    if (folder.info.ready) return { ids: order.ids.filter((id) => hits.has(id)), reversed: order.reversed };
    // A folder still being added is not in date order yet: its hits are sorted on their own.
    const { number } = folder;
    const { table } = this.registry;
    const member = folder.file === number ? (hit: number) => table.file(hit) === number : (hit: number) => table.folder(hit) === number;
    const found: number[] = [];
    for (const hit of hits) if (table.has(hit) && member(hit)) found.push(hit);
    return { ids: found.sort(comparison(q.sort, q.locale, table)), reversed: false };
  }

  private ordered(folder: Folder, q: ListQuery): View {
    const sort = q.sort ?? "date-desc";
    if (!folder.info.ready || sort === "date-asc" || sort === "date-desc") return { ids: folder.ids, reversed: sort === "date-desc" };
    let kept = this.orders.get(folder.ids);
    if (!kept || kept.version !== folder.version) this.orders.set(folder.ids, (kept = { version: folder.version, byKey: new Map() }));
    const key = `${sort}|${q.locale ?? ""}`;
    let ids = kept.byKey.get(key);
    if (!ids) {
      ids = folder.ids.slice().sort(comparison(sort, q.locale, this.registry.table));
      kept.byKey.set(key, ids);
    }
    return { ids, reversed: false };
  }
}
