// The real mail files of other programs that the project keeps in tests/fixtures/mail (see its README).
import { join } from "node:path";

export const MAIL_FIXTURES = join(__dirname, "../../../tests/fixtures/mail");

export const mailFixture = (name: string): string => join(MAIL_FIXTURES, name);
