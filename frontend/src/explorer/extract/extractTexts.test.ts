import { describe, expect, it } from "vitest";
import { translate } from "../../core/i18n";
import { exportBaseName, exportFileName, extractText, sizeText, warningLines } from "./extractTexts";
import type { WarningCode } from "../../mailfiles/outlook/itemRecords";

describe("extract view texts", () => {
  it("sums warnings by code and picks the plural form for the count", () => {
    const lines = warningLines("en", [
      { code: "items-unreadable", count: 2 }, { code: "items-unreadable", count: 3 }, { code: "events-without-time", count: 1 },
    ]);
    expect(lines).toEqual([
      translate("en", "extractor.warnings.items-unreadable.other", { count: "5" }),
      translate("en", "extractor.warnings.events-without-time.one", { count: "1" }),
    ]);
    // a code this version does not know (a newer reader's) reads as the generic note
    expect(warningLines("en", [{ code: "strange-thing" as WarningCode, count: 4 }])).toEqual([
      translate("en", "extractor.warningGeneric", { count: "4" }),
    ]);
  });

  it("names export files after the source, with the words of the language", () => {
    expect(exportFileName("en", "Archive 2024.pst", "vcf")).toBe("archive-2024-contacts.vcf");
    expect(exportFileName("en", "Archive 2024.pst", "csv-google")).toBe("archive-2024-contacts-google.csv");
    expect(exportFileName("en", "Archive 2024.pst", "events-tasks")).toBe("archive-2024-events-tasks.ics");
    expect(exportFileName("de", "Archive 2024.pst", "vcf")).toBe("archive-2024-kontakte.vcf");
    expect(exportFileName("de", "Archive 2024.pst", "events")).toBe("archive-2024-termine.ics");
    expect(exportFileName("de", "Archive 2024.pst", "tasks")).toBe("archive-2024-aufgaben.ics");
    expect(exportBaseName("en", "---.ost")).toBe("outlook");
    expect(exportBaseName("en", `${"Ä".repeat(70)}.olm`)).toBe("ä".repeat(60));
  });

  it("fills missing placeholders with nothing and sizes in 1024-based units", () => {
    expect(extractText("en", "extractor.loadingScan", { done: 3 })).toBe(translate("en", "extractor.loadingScan", { done: 3, total: "" }));
    expect([sizeText("en", 900), sizeText("en", 2048), sizeText("en", 5 * 1024 ** 2 + 1), sizeText("de", 3 * 1024 ** 3)]).toEqual([
      "900 B", "2 KB", "5.0 MB", "3,00 GB",
    ]);
    expect([sizeText("fr", 640), sizeText("fr", 2048), sizeText("fr", 5 * 1024 ** 2 + 1)]).toEqual(["640 o", "2 Ko", "5,0 Mo"]);
  });
});
