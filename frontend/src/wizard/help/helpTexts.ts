// Texts of the help panel that the dictionary does not hold.
import type { LocalizedText } from "../../core/i18n";

export const faqLinkText: LocalizedText = {
  de: "Häufige Fragen",
  en: "Frequently asked questions",
  fr: "Questions fréquentes",
  es: "Preguntas frecuentes",
  tr: "Sıkça sorulan sorular",
  zh: "常见问题",
};
