/** The stamp logo beside the product name as a logotype. */
export function BrandMark({ size = 54 }: { size?: number }) {
  return (
    <span className="inline-flex items-center gap-3">
      <img src="/logo-briefmarke.svg" alt="" width={size} height={Math.round((size * 39) / 54)} className="logo-stamp" />
      <span className="wordmark text-3xl">Korvanta</span>
    </span>
  );
}
