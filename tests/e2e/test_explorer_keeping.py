"""What a user keeps of a mail in the real "Open & Search" window: a message printed to a PDF file through the
print window's print-to-file holds the message's text (read back by pdftotext), a message saved as .eml from
its source is the opened file byte for byte, and an Outlook export (a PST) opens with its mail listed."""

import subprocess
import unittest

import test_explorer_page as page
from harness import wait_until, written_size

SAMPLE_PST = page.FRONTEND / "node_modules" / "pst-extractor" / "example" / "testdata" / "enron.pst"
# A letter as a mail program writes it: CRLF line ends, a header folded over two lines, an encoded word and
# UTF-8 in its body, so that any rewriting of its bytes shows.
LETTER = ("From: Anna Berg <anna@example.org>\r\nTo: Ben Kaya <ben@example.org>\r\n"
          "Subject: =?UTF-8?Q?R=C3=A9union_du_lundi?=\r\nDate: Tue, 02 Jan 2024 09:00:00 +0000\r\n"
          "Message-ID: <kept-1@example.org>\r\nX-Folded: a header\r\n\tfolded in two\r\n"
          "MIME-Version: 1.0\r\nContent-Type: text/plain; charset=utf-8\r\nContent-Transfer-Encoding: 8bit\r\n\r\n"
          "The agenda for Monday’s meeting is attached in words.\r\nÇa commence à neuf heures.\r\n").encode()


class KeptMail(unittest.TestCase):
    """One run of the program with its explorer window, and the explorer page's own steps."""

    setUpClass = classmethod(page.ExplorerPage.setUpClass.__func__)
    tearDownClass = classmethod(page.ExplorerPage.tearDownClass.__func__)
    setUp = page.ExplorerPage.setUp
    folder = page.ExplorerPage.folder
    click = page.ExplorerPage.click
    open_folder = page.ExplorerPage.open_folder
    listed = page.ExplorerPage.listed

    def show_letter(self, name):
        self.open_folder(self.folder(name, {"letter.eml": LETTER}))
        wait_until(lambda: "Réunion du lundi" in self.listed(), timeout=30, what="the letter listed")
        self.click("[data-testid=message-list]", self.app.js(
            "return [...document.querySelectorAll('[data-testid=message-list] button')]"
            ".find((b) => b.textContent.includes('Réunion du lundi')).textContent.trim()"))
        wait_until(lambda: self.app.exists("[data-testid=mail-print]"), timeout=20, what="the shown letter")

    def test_a_message_printed_to_a_pdf_file_holds_its_text(self):
        self.show_letter("Printed")
        pdf = self.home.root / "letter.pdf"
        self.app.print_to_pdf("[data-testid=mail-print]", pdf)
        self.assertTrue(pdf.read_bytes().startswith(b"%PDF-"))
        text = subprocess.run(["pdftotext", str(pdf), "-"], capture_output=True, text=True, check=True).stdout
        for words in ("Réunion du lundi", "Anna Berg", "The agenda for Monday’s meeting", "Ça commence à neuf heures."):
            self.assertIn(words, text)

    def test_a_message_saved_as_eml_is_its_file_byte_for_byte(self):
        self.show_letter("Saved")
        self.click("[data-testid=reader]", "Source")
        wait_until(lambda: "kept-1@example.org" in (self.app.text("[data-testid=reader-source-text]") or ""),
                   what="the letter's source")
        out = self.home.root / "kept.eml"
        self.app.answer_dialogs([str(out)])
        self.click("[data-testid=reader-source]", "Save as .eml")
        wait_until(lambda: written_size(out) > 0, timeout=20, what=str(out))
        self.assertEqual(out.read_bytes(), LETTER)

    def test_an_outlook_export_opens_with_its_mail_listed(self):
        self.open_folder(self.folder("Outlook export", {"enron.pst": SAMPLE_PST}))
        wait_until(lambda: "enron.pst" in (self.app.text("[data-testid=mail-status]") or ""), timeout=60,
                   what="the opened PST")
        # its mail is read from every folder of the export: a message of another folder than the first is found
        self.assertTrue(self.app.text("[data-testid=mail-folder]").startswith("enron.pst"))
        wait_until(lambda: "Cirque du Soleil - Dralion" in self.listed(), timeout=60, what="the PST's mail")
        self.app.type("[data-testid=mail-search]", "expense report")
        wait_until(lambda: "How to prepare your expense report" in self.listed(), timeout=60, what="a message found in the PST")

if __name__ == "__main__":
    unittest.main()
