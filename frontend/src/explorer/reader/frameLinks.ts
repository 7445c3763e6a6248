// Links in the message frame. Were the web view to follow one, it would connect to the link's host before
// the window's guard hands the address on. The frame runs no script, and the engine runs no listener in it,
// not even one of this page; so each link is turned into a jump to a spot of its own in the frame, which a
// style widens once it is the jump's target. Widened, the spot changes size; the page notices that and
// hands the link's web or mail address to the default handler through the program, which fetches nothing.
// The page notices sizes only when the frame is drawn, and a later jump may come first: so a spot stays
// wide (its way back waits a day) until the page has seen it and put a fresh spot in its place.
import { openUrl } from "../../shell/opener";

const HANDED_ON = /^(https?:|mailto:)/i;
const SPOT = "korvanta-link-";
const SPOT_STYLE =
  `.${SPOT}spot{position:fixed;top:0;width:0;height:1px;transition:width 0s 86400s}` +
  `.${SPOT}spot:target{width:1px;transition:width 0s}`;

/** Takes over the links of the frame's document `doc`; the answer stops watching them. */
export function takeLinks(doc: Document, open: (url: string) => Promise<void> = openUrl): () => void {
  const links = [...doc.querySelectorAll<HTMLAnchorElement | HTMLAreaElement>("a[href], area[href]")];
  if (links.length === 0 || typeof ResizeObserver === "undefined") return () => {};
  const taken = new Map<Element, { link: Element; address: string }>();
  let next = 0;
  // Each spot has a name of its own; the jump names the document whole: a bare "#" would be read against
  // the page's address, not the frame's.
  const here = doc.URL.split("#")[0];
  const observer = new ResizeObserver((entries) => {
    for (const entry of entries) {
      const spot = taken.get(entry.target);
      if (entry.contentRect.width === 0 || !spot) continue;
      observer.unobserve(entry.target);
      taken.delete(entry.target);
      entry.target.remove();
      addSpot(spot.link, spot.address);
      if (HANDED_ON.test(spot.address)) open(spot.address).catch(() => undefined);
    }
  });
  const addSpot = (link: Element, address: string) => {
    const spot = doc.createElement("i");
    spot.className = `${SPOT}spot`;
    spot.id = `${SPOT}${next++}`;
    link.setAttribute("href", `${here}#${spot.id}`);
    taken.set(spot, { link, address });
    doc.body.append(spot);
    observer.observe(spot);
  };
  const style = doc.createElement("style");
  style.textContent = SPOT_STYLE;
  doc.head.append(style);
  for (const link of links) {
    link.setAttribute("target", "_self");
    addSpot(link, link.href);
  }
  return () => observer.disconnect();
}
