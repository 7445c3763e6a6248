// The country selector of the settings screen: automatic (from the language and the country found at the
// first start) or any country, named and sorted in the current language.
import { appStore } from "../../core/appStore";
import { localeTags } from "../../core/format";
import { translate, type LocaleCode } from "../../core/i18n";
import { SearchableSelect, type SelectOption } from "../../core/SearchableSelect";
import { allCountries, countryForLocale, regionName } from "../providers/providerCountries";

export function countryOptions(locale: string, country: string): SelectOption[] {
  const automatic = regionName(countryForLocale(locale, country), locale);
  const collator = new Intl.Collator(localeTags[locale as LocaleCode] ?? locale);
  const countries = allCountries()
    .map((code) => ({ value: code, label: regionName(code, locale) }))
    .sort((a, b) => collator.compare(a.label, b.label));
  return [{ value: "", label: translate(locale, "settings.countryAuto", { country: automatic }) }, ...countries];
}

export function CountryChoice({ locale }: { locale: string }) {
  const country = appStore((s) => s.country);
  const countryOverride = appStore((s) => s.countryOverride);
  const setCountryOverride = appStore((s) => s.setCountryOverride);
  return (
    <div data-testid="country-choice" className="mt-4">
      <SearchableSelect
        id="settings-country"
        label={translate(locale, "settings.country")}
        options={countryOptions(locale, country ?? "")}
        value={countryOverride}
        onChange={setCountryOverride}
      />
      <p className="mt-1 text-xs text-[rgb(var(--app-muted))]">{translate(locale, "settings.countryHelp")}</p>
    </div>
  );
}
