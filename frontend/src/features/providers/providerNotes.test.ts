import { describe, expect, it } from "vitest";
import { providerGuide } from "../../core/providerGuides";
import { mailProviders, providerById } from "../../core/providers";
import { buildLocaleHints, localeHints, providerNote } from "./providerNotes";

const note = (id: string, locale: string) => providerNote(providerById(id)!, locale);

/** The rows whose note the account form can show: no guide and no browser sign-in. */
const shownIds = mailProviders.filter((p) => !providerGuide(p.id) && !p.supportsOAuth).map((p) => p.id);

describe("localeHints", () => {
  it("covers exactly the 42 rows whose note is shown, in every one of the four languages", () => {
    expect(shownIds).toHaveLength(42);
    for (const locale of ["fr", "es", "tr", "zh"]) {
      expect([...localeHints[locale].keys()].sort(), locale).toEqual([...shownIds].sort());
      for (const text of localeHints[locale].values()) expect(text.trim()).not.toBe("");
    }
  });

  it("lets a free text replace the template entry of the same id", () => {
    const hints = buildLocaleHints(
      { full: (name) => `full:${name ?? ""}`, domain: (d) => `domain:${d}` },
      { "orange-fr": "free", generic: "manual" },
    );
    expect(hints.get("orange-fr")).toBe("free");
    expect(hints.get("kpn")).toBe("full:KPN");
    expect(hints.get("ionos")).toBe("full:");
    expect(hints.get("chello")).toBe("domain:@chello.at");
    expect(hints.get("generic")).toBe("manual");
    expect(hints.size).toBe(24);
  });
});

describe("providerNote", () => {
  it.each([
    ["kpn", "fr", "Utilisez votre adresse e\u2011mail KPN complète comme nom d’utilisateur."],
    ["ionos", "fr", "Utilisez votre adresse e\u2011mail complète comme nom d’utilisateur."],
    ["kpn", "zh", "请使用完整的 KPN 邮箱地址作为用户名。"],
    ["ionos", "zh", "请使用完整的邮箱地址作为用户名。"],
    ["kpn", "es", "Use su dirección de correo KPN completa como nombre de usuario."],
    ["kpn", "tr", "Kullanıcı adı olarak KPN e-posta adresinizin tamamını kullanın."],
    ["chello", "es", "Use su dirección @chello.at completa como nombre de usuario."],
    ["etb", "tr", "Kullanıcı adı olarak @etb.net.co adresinizin tamamını kullanın."],
    ["arnet", "zh", "请使用完整的 @arnet.com.ar 邮箱地址作为用户名。"],
    // the Spanish notes of their own say tú, as the rest of the Spanish page does
    ["generic", "es", "Introduce manualmente el servidor IMAP, el puerto y el cifrado. Consulta las páginas de ayuda de tu proveedor para conocer los ajustes correctos."],
    ["hostpoint", "es", "El mayor proveedor de alojamiento web de Suiza. Usa tu dirección de correo completa como nombre de usuario."],
    ["magenta-at", "fr", "Le nom d’utilisateur est votre numéro de boîte (pas l’adresse e\u2011mail). La première boîte se termine par « a00 »."],
  ])("%s in %s", (id, locale, text) => {
    expect(note(id, locale)).toBe(text);
  });

  it("uses Orange's own free text rather than the template in all four languages", () => {
    for (const locale of ["fr", "es", "tr", "zh"]) expect(note("orange-fr", locale)).toMatch(/Espace client/);
  });

  it("falls back from German to English and uses English for other languages", () => {
    expect(note("sunrise", "de")).toBe("Use your full Sunrise email address as username.");
    expect(note("ionos", "de")).toBe(providerById("ionos")!.notesDe);
    expect(note("ionos", "de")).not.toBe(providerById("ionos")!.notes);
    expect(note("kpn", "it")).toBe("Use your full KPN email address as username.");
    expect(note("aruba", "en")).toBe("For standard Aruba mail. For certified mail (PEC) use imaps.pec.aruba.it instead.");
  });

  it("has German notes for exactly the thirteen shown rows that the German screen translates", () => {
    const german = shownIds.filter((id) => providerById(id)!.notesDe !== undefined);
    expect(german).toEqual([
      "ionos", "strato", "a1", "drei", "magenta-at", "chello", "orange-fr", "free-fr", "sfr", "laposte",
      "numericable", "generic", "other",
    ]);
  });
});
