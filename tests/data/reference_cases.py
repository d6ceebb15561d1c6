"""Writes a header of generated cases, with the answers of python3-stdnum and python3-dateutil.

Those libraries also test what our validators do not: the birth date in a tax code, the office in a
VAT number, the layout of an Italian account. So only their check characters are asked for.
"""

import random
import string
import sys
from pathlib import Path

from dateutil.easter import easter
from stdnum import iban, luhn
from stdnum.iso7064 import mod_97_10
from stdnum.it import codicefiscale

COUNT = 1000
LETTERS = string.ascii_uppercase
DIGITS = string.digits

generator = random.Random(1)


def pick(alphabet, count):
    return "".join(generator.choices(alphabet, k=count))


def tax_code():
    code = pick(LETTERS + DIGITS, 11) + pick(LETTERS, 1) + pick(LETTERS + DIGITS, 3)
    return code + codicefiscale.calc_check_digit(code)


def vat_number():
    number = pick(DIGITS, 10)
    return number + luhn.calc_check_digit(number)


def account():
    number = pick(LETTERS, 1) + pick(DIGITS, 10) + pick(LETTERS + DIGITS, 12)
    return "IT" + iban.calc_check_digits("IT00" + number) + number


def mistyped(text):
    """One letter replaced by any letter, or one digit by any digit."""
    index = generator.randrange(len(text))
    return text[:index] + pick(DIGITS if text[index] in DIGITS else LETTERS, 1) + text[index + 1 :]


def verdicts(make, is_valid):
    texts = [make() for _ in range(COUNT)]
    return [f"{text} {is_valid(text):d}" for text in texts + [mistyped(text) for text in texts]]


TABLES = {
    "kTaxCodes": verdicts(tax_code, lambda t: codicefiscale.calc_check_digit(t[:15]) == t[15]),
    "kVatNumbers": verdicts(vat_number, luhn.is_valid),
    "kIbans": verdicts(account, lambda t: mod_97_10.is_valid(t[4:] + t[:4])),
    "kEasterSundays": [f"{easter(year):%Y%m%d}" for year in range(1583, 4100)],
}

Path(sys.argv[1]).write_text(
    "".join(f'constexpr char {name}[] = "{" ".join(rows)}";\n' for name, rows in TABLES.items())
)
