// Contacts as CSV in the two column sets address books import: Outlook's and Google Contacts'.
import type { ContactAddress, ContactRecord, PhoneType } from "../../../mailfiles/outlook/itemRecords";

const BOM = "\ufeff";

const OUTLOOK_COLUMNS = [
  "Title", "First Name", "Middle Name", "Last Name", "Suffix", "Nickname", "Company", "Department", "Job Title",
  "Business Street", "Business City", "Business State", "Business Postal Code", "Business Country/Region",
  "Home Street", "Home City", "Home State", "Home Postal Code", "Home Country/Region",
  "Other Street", "Other City", "Other State", "Other Postal Code", "Other Country/Region",
  "Business Phone", "Business Phone 2", "Home Phone", "Home Phone 2", "Mobile Phone", "Business Fax", "Home Fax",
  "Pager", "Company Main Phone", "Primary Phone", "Other Phone", "Callback", "Radio Phone", "Car Phone",
  "TTY/TDD Phone", "Telex", "E-mail Address", "E-mail Type", "E-mail 2 Address", "E-mail 2 Type",
  "E-mail 3 Address", "E-mail 3 Type", "Birthday", "Anniversary", "Notes", "Web Page", "Personal Web Page",
  "Categories",
];

const PHONE_COLUMNS: Record<PhoneType, string[]> = {
  work: ["Business Phone", "Business Phone 2"],
  home: ["Home Phone", "Home Phone 2"],
  cell: ["Mobile Phone"],
  fax: ["Business Fax", "Home Fax"],
  pager: ["Pager"],
  main: ["Company Main Phone", "Primary Phone"],
  other: ["Other Phone"],
};
const SPARE_PHONES = ["Other Phone", "Primary Phone", "Callback", "Radio Phone", "Car Phone", "TTY/TDD Phone", "Telex"];
const ADDRESS_PREFIX: Record<ContactAddress["type"], string> = { work: "Business", home: "Home", other: "Other" };

const clean = (value: string | undefined) => (value ?? "").replaceAll("\0", "").trim();

function quote(field: string): string {
  return /[",\r\n]/.test(field) ? `"${field.replace(/"/g, '""')}"` : field;
}

/** A cell a spreadsheet would run as a formula or a function (begun with "=" or "@") is written as text. */
const inert = (field: string) => (/^[=@]/.test(field) ? `'${field}` : field);

const row = (fields: string[]) => fields.map((f) => quote(inert(clean(f)))).join(",") + "\r\n";

function outlookRow(c: ContactRecord): string[] {
  const cells = new Map<string, string>();
  const set = (column: string, value: string | undefined) => cells.set(column, value ?? "");
  const names: [string, string | undefined][] = [
    ["Title", c.prefix], ["First Name", c.firstName], ["Middle Name", c.middleName], ["Last Name", c.lastName],
    ["Suffix", c.suffix], ["Nickname", c.nickname], ["Company", c.company], ["Department", c.department],
    ["Job Title", c.jobTitle],
  ];
  for (const [column, value] of names) set(column, value);
  if (!clean(c.firstName) && !clean(c.lastName) && c.displayName.trim() !== "") set("First Name", c.displayName);
  for (const type of ["work", "home", "other"] as const) {
    const address = c.addresses.find((a) => a.type === type);
    const prefix = ADDRESS_PREFIX[type];
    if (!address) continue;
    set(`${prefix} Street`, address.street);
    set(`${prefix} City`, address.city);
    set(`${prefix} State`, address.region);
    set(`${prefix} Postal Code`, address.postalCode);
    set(`${prefix} Country/Region`, address.country);
  }
  for (const phone of c.phones) {
    const column = [...PHONE_COLUMNS[phone.type], ...SPARE_PHONES].find((name) => !cells.get(name));
    if (column) set(column, phone.number);
  }
  c.emails.slice(0, 3).forEach((e, i) => {
    const n = i === 0 ? "" : ` ${i + 1}`;
    set(`E-mail${n} Address`, e.address);
    set(`E-mail${n} Type`, "SMTP");
  });
  set("Birthday", c.birthday);
  set("Anniversary", c.anniversary);
  set("Notes", c.notes);
  set("Web Page", c.urls[0]);
  set("Personal Web Page", c.urls[1]);
  set("Categories", c.categories.filter((x) => x.trim() !== "").join(";"));
  return OUTLOOK_COLUMNS.map((column) => cells.get(column) ?? "");
}

const GOOGLE_FIXED = [
  "Name", "Given Name", "Additional Name", "Family Name", "Yomi Name", "Given Name Yomi", "Additional Name Yomi",
  "Family Name Yomi", "Name Prefix", "Name Suffix", "Initials", "Nickname", "Short Name", "Maiden Name", "Birthday",
  "Gender", "Location", "Billing Information", "Directory Server", "Mileage", "Occupation", "Hobby", "Sensitivity",
  "Priority", "Subject", "Notes", "Language", "Photo", "Group Membership",
];
const GOOGLE_ADDRESS = ["Type", "Formatted", "Street", "City", "PO Box", "Region", "Postal Code", "Country", "Extended Address"];
const GOOGLE_ORGANIZATION = ["Type", "Name", "Yomi Name", "Title", "Department", "Symbol", "Location", "Job Description"];
const GOOGLE_PHONE_TYPES: Record<PhoneType, string> = { cell: "Mobile", work: "Work", home: "Home", fax: "Work Fax", pager: "Pager", main: "Main", other: "Other" };
const GOOGLE_ADDRESS_TYPES: Record<ContactAddress["type"], string> = { work: "Work", home: "Home", other: "Other" };

const range = (n: number) => Array.from({ length: n }, (_, i) => i + 1);

interface GoogleSizes {
  emails: number;
  phones: number;
  addresses: number;
  urls: number;
}

function googleHeader(s: GoogleSizes): string[] {
  return [
    ...GOOGLE_FIXED,
    ...range(s.emails).flatMap((i) => [`E-mail ${i} - Type`, `E-mail ${i} - Value`]),
    ...range(s.phones).flatMap((i) => [`Phone ${i} - Type`, `Phone ${i} - Value`]),
    ...range(s.addresses).flatMap((i) => GOOGLE_ADDRESS.map((part) => `Address ${i} - ${part}`)),
    ...GOOGLE_ORGANIZATION.map((part) => `Organization 1 - ${part}`),
    ...range(s.urls).flatMap((i) => [`Website ${i} - Type`, `Website ${i} - Value`]),
  ];
}

function formattedAddress(a: ContactAddress): string {
  const cityLine = [a.postalCode, a.city].map(clean).filter((x) => x !== "").join(" ");
  return [a.street, cityLine, a.region, a.country].map(clean).filter((x) => x !== "").join("\n");
}

function googleRow(c: ContactRecord, s: GoogleSizes): string[] {
  const fixed = new Map<string, string | undefined>([
    ["Name", c.displayName], ["Given Name", c.firstName], ["Additional Name", c.middleName], ["Family Name", c.lastName],
    ["Name Prefix", c.prefix], ["Name Suffix", c.suffix], ["Nickname", c.nickname], ["Birthday", c.birthday],
    ["Notes", c.notes], ["Group Membership", c.categories.filter((x) => x.trim() !== "").join(" ::: ")],
  ]);
  const slot = <T>(list: T[], i: number) => list[i - 1];
  return [
    ...GOOGLE_FIXED.map((column) => fixed.get(column) ?? ""),
    ...range(s.emails).flatMap((i) => {
      const e = slot(c.emails, i);
      return e ? [i === 1 ? "*" : "", e.address] : ["", ""];
    }),
    ...range(s.phones).flatMap((i) => {
      const p = slot(c.phones, i);
      return p ? [GOOGLE_PHONE_TYPES[p.type], p.number] : ["", ""];
    }),
    ...range(s.addresses).flatMap((i) => {
      const a = slot(c.addresses, i);
      if (!a) return GOOGLE_ADDRESS.map(() => "");
      return [GOOGLE_ADDRESS_TYPES[a.type], formattedAddress(a), a.street ?? "", a.city ?? "", "", a.region ?? "", a.postalCode ?? "", a.country ?? "", ""];
    }),
    "", c.company ?? "", "", c.jobTitle ?? "", c.department ?? "", "", "", "",
    ...range(s.urls).flatMap((i) => {
      const url = slot(c.urls, i);
      return url ? ["Home Page", url] : ["", ""];
    }),
  ];
}

export function toContactsCsv(contacts: ContactRecord[], variant: "google" | "outlook"): string {
  if (variant === "outlook") return BOM + row(OUTLOOK_COLUMNS) + contacts.map((c) => row(outlookRow(c))).join("");
  const largest = (count: (c: ContactRecord) => number) => Math.max(1, ...contacts.map(count));
  const sizes: GoogleSizes = {
    emails: largest((c) => c.emails.length),
    phones: largest((c) => c.phones.length),
    addresses: largest((c) => c.addresses.length),
    urls: largest((c) => c.urls.length),
  };
  return BOM + row(googleHeader(sizes)) + contacts.map((c) => row(googleRow(c, sizes))).join("");
}
