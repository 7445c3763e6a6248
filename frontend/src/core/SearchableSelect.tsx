// A drop-down list with a search box. Closed, it is a button showing the chosen entry; open, it lists the
// entries below it, filtered by the search text, which also offers the extra entries. By keyboard it works as
// a listbox: the arrows, Home and End move the active entry, a typed letter searches and makes the first
// match active, Enter chooses, Escape closes; the focus then goes back to the button.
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

function OptionRow({ id, option, chosen, active, iconColumn, onPick }: {
  id: string;
  option: SelectOption;
  chosen: boolean;
  active: boolean;
  iconColumn: boolean;
  onPick: () => void;
}) {
  return (
    <button
      type="button"
      id={id}
      role="option"
      aria-selected={chosen}
      data-active={active || undefined}
      tabIndex={-1}
      onClick={onPick}
      className={`flex w-full items-center gap-2 px-3 py-2 text-left hover:bg-gray-50 ${chosen ? "bg-brand-50" : ""} ${active ? "outline outline-2 -outline-offset-2 outline-brand-600" : ""}`}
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

/** Where a key moves the active entry of `count` entries from `at`; undefined for a key that does not move it. */
export function movedActive(key: string, at: number, count: number): number | undefined {
  if (count === 0) return undefined;
  switch (key) {
    case "ArrowDown":
      return Math.min(at + 1, count - 1);
    case "ArrowUp":
      return Math.max(at - 1, 0);
    case "Home":
      return 0;
    case "End":
      return count - 1;
    default:
      return undefined;
  }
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
  const [active, setActive] = useState(0);
  const boxRef = useRef<HTMLDivElement>(null);
  const searchRef = useRef<HTMLInputElement>(null);
  const triggerRef = useRef<HTMLButtonElement>(null);
  const listId = useId();
  const chosen = options.find((o) => o.value === value) ?? searchableExtras.find((o) => o.value === value);
  const shown = visibleOptions(options, searchableExtras, search);
  const iconColumn = options.some((o) => o.icon !== undefined);
  const optionId = (index: number) => `${listId}-${index}`;

  useEffect(() => {
    if (!open) return;
    const timer = setTimeout(() => searchRef.current?.focus(), SEARCH_FOCUS_DELAY_MS);
    const onPress = (event: MouseEvent) => {
      if (!(event.target instanceof Node) || !boxRef.current?.contains(event.target)) setOpen(false);
    };
    const onKey = (event: KeyboardEvent) => {
      if (event.key !== "Escape") return;
      event.preventDefault();
      close();
    };
    document.addEventListener("mousedown", onPress);
    document.addEventListener("keydown", onKey, true);
    return () => {
      clearTimeout(timer);
      document.removeEventListener("mousedown", onPress);
      document.removeEventListener("keydown", onKey, true);
    };
  }, [open]);

  useEffect(() => {
    if (open) document.getElementById(optionId(active))?.scrollIntoView?.({ block: "nearest" });
  }, [open, active]);

  const openList = (typed = "") => {
    setSearch(typed);
    setActive(typed === "" ? Math.max(0, options.findIndex((o) => o.value === value)) : 0);
    setOpen(true);
  };
  /** Closes the list; the focus goes back to the button that opened it. */
  const close = () => {
    setOpen(false);
    triggerRef.current?.focus();
  };
  const pick = (option: SelectOption) => {
    onChange(option.value);
    close();
  };
  const toggle = () => (open ? close() : openList());

  const onTriggerKey = (event: React.KeyboardEvent) => {
    if (open || event.ctrlKey || event.metaKey || event.altKey) return;
    const letter = event.key.length === 1 && event.key !== " ";
    if (!letter && event.key !== "ArrowDown" && event.key !== "ArrowUp") return;
    event.preventDefault();
    openList(letter ? event.key : "");
  };
  const onSearchKey = (event: React.KeyboardEvent) => {
    if (event.nativeEvent.isComposing) return;
    const moved = movedActive(event.key, active, shown.length);
    if (moved !== undefined) {
      event.preventDefault();
      setActive(moved);
    } else if (event.key === "Enter" && shown[active]) {
      event.preventDefault();
      pick(shown[active]);
    }
  };

  return (
    <div ref={boxRef} className={`relative ${className}`}>
      {label && (
        <label htmlFor={id} className="form-label">
          {label}
        </label>
      )}
      <button
        ref={triggerRef}
        type="button"
        id={id}
        className="select-trigger flex items-center gap-2 text-left"
        aria-haspopup="listbox"
        aria-expanded={open}
        aria-controls={open ? listId : undefined}
        aria-describedby={describedBy}
        onClick={toggle}
        onKeyDown={onTriggerKey}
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
              role="combobox"
              aria-expanded
              aria-controls={listId}
              aria-activedescendant={shown[active] ? optionId(active) : undefined}
              aria-label={searchPlaceholder || label || placeholder || undefined}
              onKeyDown={onSearchKey}
              onChange={(event) => {
                setSearch(event.target.value);
                setActive(0);
              }}
              className="w-full bg-transparent outline-none"
            />
          </div>
          <div id={listId} role="listbox" className="max-h-[calc(18rem-48px)] overflow-y-auto">
            {shown.length === 0 ? (
              <div className="px-3 py-2 text-center text-gray-500">—</div>
            ) : (
              shown.map((option, index) => (
                <OptionRow
                  key={option.value}
                  id={optionId(index)}
                  option={option}
                  chosen={option.value === value}
                  active={index === active}
                  iconColumn={iconColumn}
                  onPick={() => pick(option)}
                />
              ))
            )}
          </div>
        </div>
      )}
    </div>
  );
}
