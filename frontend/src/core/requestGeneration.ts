// A counter that tells whether the answer of an asynchronous request is still wanted: take a token before
// the request and act on its answer only while the token is current.

export interface RequestGeneration {
  /** A new token; every earlier one is out of date from now on. */
  next(): number;
  /** Makes every token given out so far out of date. */
  cancel(): void;
  isCurrent(token: number): boolean;
}

export function requestGeneration(): RequestGeneration {
  let counter = 0;
  return {
    next: () => ++counter,
    cancel: () => {
      counter++;
    },
    isCurrent: (token) => token === counter,
  };
}
