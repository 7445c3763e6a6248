// A drop-down list with a search box. Closed, it is a button showing the chosen entry; open, it lists the
// entries below it, filtered by the search text, which also offers the extra entries.
import { Check, ChevronDown, Search } from "lucide-react";
import { useEffect, useId, useRef, useState, type ReactNode } from "react";

export interface SelectOption {
  value: string;
  label: string;
  description?: string;
  icon?: ReactNode;
}

export interface SearchableSelectProps {
  options: readonly SelectOption[];
  value: string;
  onChange: (value: string) => void;
  placeholder?: string;
  label?: string;
  className?: string;
  searchableExtras?: readonly SelectOption[];
  searchPlaceholder?: string;
  id?: string;
  describedBy?: string;
}

const SEARCH_FOCUS_DELAY_MS = 50;

/** The entries shown for a search text: the options alone without one, else options and new extras that match. */
export function visibleOptions(
  options: readonly SelectOption[],
  extras: readonly SelectOption[],
  search: string,
): SelectOption[] {
  const needle = search.trim().toLowerCase();
  if (needle === "") return [...options];
  const values = new Set(options.map((option) => option.value));
  const candidates = [...options, ...extras.filter((extra) => !values.has(extra.value))];
  return candidates.filter(
    (option) => option.label.toLowerCase().includes(needle) || (option.description ?? "").toLowerCase().includes(needle),
  );
}

function OptionRow({ option, chosen, iconColumn, onPick }: { option: SelectOption; chosen: boolean; iconColumn: boolean; onPick: () => void }) {
  return (
    <button
      type="button"
      role="option"
      aria-selected={chosen}
      onClick={onPick}
      className={`flex w-full items-center gap-2 px-3 py-2 text-left hover:bg-gray-50 ${chosen ? "bg-brand-50" : ""}`}
    >
      {iconColumn && <span className="flex w-[28px] shrink-0 items-center justify-center">{option.icon}</span>}
      <span className="min-w-0 flex-1">
        <span className="block font-medium">{option.label}</span>
        {option.description && <span className="block truncate text-xs text-gray-500">{option.description}</span>}
      </span>
      {chosen && <Check size={16} className="shrink-0 text-brand-600" aria-hidden="true" />}
    </button>
  );
}

export function SearchableSelect({
  options,
  value,
  onChange,
  placeholder = "",
  label,
  className = "",
  searchableExtras = [],
  searchPlaceholder = "",
  id,
  describedBy,
}: SearchableSelectProps) {
  const [open, setOpen] = useState(false);
  const [search, setSearch] = useState("");
  const boxRef = useRef<HTMLDivElement>(null);
  const searchRef = useRef<HTMLInputElement>(null);
  const listId = useId();
  const chosen = options.find((o) => o.value === value) ?? searchableExtras.find((o) => o.value === value);
  const shown = visibleOptions(options, searchableExtras, search);
  const iconColumn = options.some((o) => o.icon !== undefined);

  useEffect(() => {
    if (!open) return;
    const timer = setTimeout(() => searchRef.current?.focus(), SEARCH_FOCUS_DELAY_MS);
    const onPress = (event: MouseEvent) => {
      if (!(event.target instanceof Node) || !boxRef.current?.contains(event.target)) setOpen(false);
    };
    const onKey = (event: KeyboardEvent) => {
      if (event.key !== "Escape") return;
      event.preventDefault();
      setOpen(false);
    };
    document.addEventListener("mousedown", onPress);
    document.addEventListener("keydown", onKey, true);
    return () => {
      clearTimeout(timer);
      document.removeEventListener("mousedown", onPress);
      document.removeEventListener("keydown", onKey, true);
    };
  }, [open]);

  const toggle = () => {
    if (!open) setSearch("");
    setOpen(!open);
  };

  return (
    <div ref={boxRef} className={`relative ${className}`}>
      {label && (
        <label htmlFor={id} className="form-label">
          {label}
        </label>
      )}
      <button
        type="button"
        id={id}
        className="select-trigger flex items-center gap-2 text-left"
        aria-haspopup="listbox"
        aria-expanded={open}
        aria-controls={open ? listId : undefined}
        aria-describedby={describedBy}
        onClick={toggle}
      >
        {chosen?.icon && <span className="flex h-[20px] w-[20px] shrink-0 items-center justify-center">{chosen.icon}</span>}
        <span className={`min-w-0 flex-1 truncate ${chosen ? "" : "text-[rgb(var(--app-muted))]"}`}>
          {chosen ? chosen.label : placeholder}
        </span>
        <ChevronDown size={16} aria-hidden="true" className={`shrink-0 transition-transform ${open ? "rotate-180" : ""}`} />
      </button>
      {open && (
        <div className="absolute left-0 right-0 top-full z-50 mt-1 max-h-[18rem] overflow-hidden rounded-lg border border-gray-200 bg-white shadow-lg">
          <div className="flex items-center gap-2 border-b border-gray-100 px-3 py-2">
            <Search size={16} className="shrink-0 text-gray-400" aria-hidden="true" />
            <input
              ref={searchRef}
              type="text"
              value={search}
              placeholder={searchPlaceholder}
              aria-label={searchPlaceholder || undefined}
              onChange={(event) => setSearch(event.target.value)}
              className="w-full bg-transparent outline-none"
            />
          </div>
          <div id={listId} role="listbox" className="max-h-[calc(18rem-48px)] overflow-y-auto">
            {shown.length === 0 ? (
              <div className="px-3 py-2 text-center text-gray-500">—</div>
            ) : (
              shown.map((option) => (
                <OptionRow
                  key={option.value}
                  option={option}
                  chosen={option.value === value}
                  iconColumn={iconColumn}
                  onPick={() => {
                    onChange(option.value);
                    setOpen(false);
                  }}
                />
              ))
            )}
          </div>
        </div>
      )}
    </div>
  );
}
