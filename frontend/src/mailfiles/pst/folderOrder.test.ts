import { describe, expect, it } from "vitest";
import { nameOrder, numberedOrder } from "./folderOrder";

const collator = new Intl.Collator(undefined, { numeric: true, sensitivity: "base" });

describe("folder names in order", () => {
  it("orders names that end in numbers as the collator does", () => {
    const pairs: [string, string][] = [
      ["Folder 9", "Folder 10"], ["Folder 10", "Folder 9"], ["Folder 1", "Folder 1"], ["Folder 01", "Folder 1"],
      ["a12", "a110"], ["a110", "a12"], ["a1", "a12"], ["7", "12"], ["x 999999999999999", "x 1000000000000000"],
      ["Ordner ä 2", "Ordner ä 10"], ["Папка 3", "Папка 20"], ["2024-12", "2024-9"], ["v1.10", "v1.9"],
    ];
    // and a spread of generated ones: shared prefixes ending in digits or not, leading zeros
    for (let i = 0; i < 400; i++) pairs.push([`Box ${(i * 37) % 101}`, `Box ${(i * 53) % 97}`], [`B${i % 13}0${i}`, `B${i % 7}${i * 3}`]);
    for (const [a, b] of pairs) {
      const fast = numberedOrder(a, b);
      if (fast !== null) expect([a, b, fast]).toEqual([a, b, Math.sign(collator.compare(a, b))]);
    }
    expect(numberedOrder("Folder 9", "Folder 10")).toBe(-1);
  });

  it.each([
    ["Folder", "Folder 1"], ["Folder 1a", "Folder 12"], ["Inbox", "Outbox"], ["a".repeat(3) + "1".repeat(16), "aaa2"],
  ])("leaves %s and %s to the collator", (a, b) => {
    expect(numberedOrder(a, b)).toBeNull();
  });

  it("sorts siblings by the collator, equal names kept as they come", () => {
    const names = ["Folder 10", "folder 9", "Älter", "alter", "Folder 9", "Zeta", "Folder 1"];
    const order = nameOrder(names)!;
    const expected = names.map((_, i) => i).sort((a, b) => collator.compare(names[a], names[b]));
    expect(order).toEqual(expected);
    expect(nameOrder(["Folder 1", "Folder 2", "Folder 10"])).toBeNull();
  });
});
