// Links in the message frame. Were the web view to follow one, it would connect to the link's host before
// the window's guard hands the address on. The frame runs no script, and the engine runs no listener in it,
// not even one of this page; so each link is turned into a jump to a spot of its own in the frame, which a
// style shows only while it is the jump's target. Shown, the spot changes size; the page notices that and
// hands the link's web or mail address to the default handler through the program, which fetches nothing.
import { openUrl } from "../../shell/opener";

const HANDED_ON = /^(https?:|mailto:)/i;
const SPOT = "korvanta-link-";
const SPOT_STYLE = `.${SPOT}spot{display:none}.${SPOT}spot:target{display:block;position:fixed;top:0;width:1px;height:1px}`;

/** Takes over the links of the frame's document `doc`; the answer stops watching them. */
export function takeLinks(doc: Document, open: (url: string) => Promise<void> = openUrl): () => void {
  const links = [...doc.querySelectorAll<HTMLAnchorElement | HTMLAreaElement>("a[href], area[href]")];
  if (links.length === 0 || typeof ResizeObserver === "undefined") return () => {};
  const taken = new Map<Element, { link: Element; address: string }>();
  let next = 0;
  // A spot gets a new name at every jump, so that it is no longer the target and the next jump is new.
  // The jump names the document whole: a bare "#" would be read against the page's address, not the frame's.
  const here = doc.URL.split("#")[0];
  const name = (spot: Element, link: Element) => {
    spot.id = `${SPOT}${next++}`;
    link.setAttribute("href", `${here}#${spot.id}`);
  };
  const observer = new ResizeObserver((entries) => {
    for (const entry of entries) {
      const spot = taken.get(entry.target);
      if (entry.contentRect.width === 0 || !spot) continue;
      name(entry.target, spot.link);
      if (HANDED_ON.test(spot.address)) open(spot.address).catch(() => undefined);
    }
  });
  const style = doc.createElement("style");
  style.textContent = SPOT_STYLE;
  doc.head.append(style);
  for (const link of links) {
    const spot = doc.createElement("i");
    spot.className = `${SPOT}spot`;
    taken.set(spot, { link, address: link.href });
    name(spot, link);
    link.setAttribute("target", "_self");
    doc.body.append(spot);
    observer.observe(spot);
  }
  return () => observer.disconnect();
}
