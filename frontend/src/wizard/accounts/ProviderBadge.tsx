// A provider's small brand square: a short text on the provider's colour.

interface Badge {
  text: string;
  color: string;
  textColor?: string;
}

const DARK_TEXT = "#333";

const badges: Readonly<Record<string, Badge>> = Object.freeze({
  gmail: { text: "G", color: "#D93025" },
  outlook: { text: "O", color: "#0078D4" },
  yahoo: { text: "Y!", color: "#6001D2" },
  icloud: { text: "iC", color: "#3693F3" },
  protonmail: { text: "P", color: "#6D4AFF" },
  zoho: { text: "Z", color: "#E42527" },
  gmx: { text: "GMX", color: "#1C449B" },
  "gmx-at": { text: "GMX", color: "#1C449B" },
  "gmx-ch": { text: "GMX", color: "#1C449B" },
  webde: { text: "W", color: "#FFC800", textColor: DARK_TEXT },
  ionos: { text: "1&1", color: "#003D8F" },
  tonline: { text: "T", color: "#E20074" },
  freenet: { text: "f", color: "#84BD00" },
  posteo: { text: "P", color: "#7FB800" },
  mailboxorg: { text: "mb", color: "#2E7D32" },
  strato: { text: "S", color: "#FF8800" },
  a1: { text: "A1", color: "#DA291C" },
  drei: { text: "3", color: "#000000" },
  bluewin: { text: "B", color: "#001155" },
  aol: { text: "Aol", color: "#31459B" },
  comcast: { text: "X", color: "#E4002B" },
  att: { text: "AT", color: "#009FDB" },
  btmail: { text: "BT", color: "#5514B4" },
  sky: { text: "sky", color: "#0072C9" },
  talktalk: { text: "TT", color: "#5F2167" },
  virginmedia: { text: "V", color: "#ED1A24" },
  "orange-fr": { text: "or", color: "#FF7900" },
  "orange-es": { text: "or", color: "#FF7900" },
  "free-fr": { text: "F", color: "#CD1E25" },
  sfr: { text: "SFR", color: "#E2001A" },
  laposte: { text: "LP", color: "#FFCC00", textColor: DARK_TEXT },
  libero: { text: "L", color: "#0060A8" },
  virgilio: { text: "V", color: "#0033A0" },
  tim: { text: "TIM", color: "#004691" },
  aruba: { text: "a", color: "#F47920" },
  telefonica: { text: "M", color: "#019DF4" },
  kpn: { text: "KPN", color: "#009900" },
  ziggo: { text: "Z", color: "#F48C00" },
  xs4all: { text: "XS", color: "#E30613" },
  generic: { text: "…", color: "#6b7280" },
});

const unknownBadge: Badge = { text: "@", color: "#9ca3af" };

export function badgeOf(providerId: string): Badge {
  return Object.hasOwn(badges, providerId) ? badges[providerId] : unknownBadge;
}

export function ProviderBadge({ providerId, size = 20 }: { providerId: string; size?: number }) {
  const badge = badgeOf(providerId);
  return (
    <span
      aria-hidden="true"
      data-testid={`provider-badge-${providerId}`}
      className="inline-flex shrink-0 items-center justify-center rounded-md font-bold leading-none"
      style={{
        width: size,
        height: size,
        fontSize: size <= 20 ? 8 : 10,
        background: badge.color,
        color: badge.textColor ?? "#ffffff",
      }}
    >
      {badge.text}
    </span>
  );
}
