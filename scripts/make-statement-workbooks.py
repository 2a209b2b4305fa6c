#!/usr/bin/python3
"""Writes the four workbook templates of the older business statements into data/sablony.

The ledger fills them (header cells, one value per form row and column) and saves the copy in
the firm's ledger folder. The row maps repeat those of
src/ledger/core/parameter_statements/statement_workbook_fill.cpp: change both together.
Usage: scripts/make-statement-workbooks.py [folder]
"""
import os
import sys

import openpyxl
from openpyxl.styles import Font

AMOUNT = "#,##0.00"

# name, title, address column, short header (year/month/IČO) or full (IČO only),
# sheets: (first statement row, last, value columns with headings, statement row -> sheet row)
SHORT_BALANCE = {2: 17, 4: 19, 6: 21, 7: 22, 8: 23, 9: 25, 10: 26, 11: 27, 12: 28, 13: 29, 14: 30, 16: 33, 17: 35,
                 18: 37, 19: 38, 20: 39, 21: 40, 22: 41, 25: 6, 26: 7, 27: 8, 28: 9, 29: 10, 30: 11, 32: 13, 33: 14,
                 34: 15, 35: 16, 36: 17, 38: 19, 39: 20, 40: 21, 41: 22, 42: 23, 43: 24, 44: 25, 46: 27, 47: 28,
                 48: 29, 49: 30, 52: 34, 53: 35, 54: 36, 57: 5, 58: 6, 60: 9, 61: 10, 62: 11, 63: 12, 65: 14,
                 66: 15, 67: 16, 69: 18, 70: 19, 74: 24, 75: 25, 76: 26, 78: 28, 79: 29, 80: 30, 81: 31, 82: 32,
                 83: 33, 85: 4, 86: 5, 87: 6, 88: 7, 89: 8, 90: 9, 91: 10, 92: 11, 94: 13, 95: 14, 96: 15, 99: 18,
                 100: 19, 101: 20}
FULL_BALANCE = {2: 17, 5: 20, 6: 21, 7: 22, 8: 23, 9: 24, 10: 25, 11: 26, 12: 27, 14: 30, 15: 31, 16: 32, 17: 34,
                18: 35, 19: 36, 20: 37, 21: 38, 22: 40, 24: 42, 25: 43, 26: 45, 27: 46, 28: 48, 29: 49, 30: 50,
                33: 53, 34: 54, 35: 55, 36: 56, 37: 57, 38: 58, 40: 60, 41: 61, 42: 62, 43: 63, 44: 64, 45: 65,
                46: 66, 48: 68, 49: 69, 50: 70, 51: 71, 52: 72, 53: 73, 54: 74, 55: 75, 56: 76, 58: 78, 59: 79,
                60: 80, 61: 81, 63: 83, 64: 84, 65: 85, 69: 6, 70: 7, 71: 8, 73: 10, 74: 11, 75: 12, 76: 13, 78: 16,
                79: 17, 81: 19, 82: 20, 86: 25, 87: 26, 88: 27, 89: 28, 91: 30, 92: 31, 93: 32, 94: 33, 95: 34,
                96: 35, 97: 36, 98: 37, 99: 38, 100: 39, 102: 41, 103: 42, 104: 43, 105: 44, 106: 45, 107: 46,
                108: 47, 109: 48, 110: 49, 111: 50, 112: 51, 114: 53, 115: 54, 116: 55, 118: 57, 119: 58}
SHORT_INCOME = {1: 16, 2: 17, 5: 20, 6: 21, 7: 22, 9: 24, 10: 25, 12: 27, 13: 28, 14: 29, 15: 30, 16: 31, 17: 32,
                18: 33, 19: 34, 20: 35, 21: 36, 22: 37, 24: 4, 25: 5, 26: 6, 27: 7, 28: 8, 29: 9, 30: 10, 31: 11,
                34: 15, 35: 16, 37: 18, 38: 19, 40: 21, 41: 22, 43: 24}
FULL_INCOME = {1: 16, 2: 17, 5: 20, 6: 21, 7: 22, 9: 24, 10: 25, 13: 28, 14: 29, 15: 30, 16: 31, 17: 32, 18: 33,
               19: 34, 20: 35, 21: 36, 22: 37, 23: 38, 24: 39, 25: 40, 26: 41, 27: 42, 28: 43, 29: 44, 31: 47,
               32: 48, 34: 50, 35: 51, 36: 52, 37: 53, 38: 54, 39: 55, 40: 56, 41: 57, 42: 58, 43: 59, 44: 60,
               45: 61, 46: 62, 47: 63, 50: 66, 51: 67, 53: 69, 54: 70, 56: 72, 57: 73, 59: 75}

ASSETS = [("P", "Brutto"), ("U", "Korekce"), ("AE", "Netto minulé období")]
LIABILITIES = [("T", "Běžné období"), ("AB", "Minulé období")]
INCOME = [("T", "Běžné období"), ("AA", "Minulé období")]

TEMPLATES = [
    ("Rozvaha-zkracena", "ROZVAHA v zkráceném rozsahu", "AA", True, SHORT_BALANCE,
     [(1, 22, ASSETS), (23, 54, ASSETS), (55, 83, LIABILITIES), (84, 101, LIABILITIES)]),
    ("uc_Rozvaha2009", "ROZVAHA v plném rozsahu", "AA", False, FULL_BALANCE,
     [(1, 65, ASSETS), (66, 119, LIABILITIES)]),
    ("Vykaz-zkraceny", "VÝKAZ ZISKU A ZTRÁTY v zkráceném rozsahu", "Z", True, SHORT_INCOME,
     [(1, 23, INCOME), (24, 45, INCOME)]),
    ("uc_Vykaz_z2009", "VÝKAZ ZISKU A ZTRÁTY v plném rozsahu", "Z", False, FULL_INCOME, [(1, 61, INCOME)]),
]


def write(folder, name, title, address_column, short, rows, sheets):
    book = openpyxl.Workbook()
    book.remove(book.active)
    for number, (first, last, columns) in enumerate(sheets, start=1):
        ws = book.create_sheet(f"List{number}")
        ws.column_dimensions["B"].width = 10
        ws["B1"] = f"{title} (list {number})"
        ws["B1"].font = Font(bold=True, size=12)
        mapped = sorted((rows[r], r) for r in range(first, last + 1) if r in rows)
        if number == 1:
            ws["J4"], ws["J5"] = "Sestaveno k:", "Jednotky:"
            for column, label in ([("M", "Rok"), ("O", "Měsíc"), ("Q", "IČO")] if short else [("M", "IČO")]):
                ws[f"{column}6"] = label
            ws[f"{address_column}5"] = "Účetní jednotka:"
        heading_row = mapped[0][0] - 1 if number > 1 else 15
        for column, label in columns:
            ws[f"{column}{heading_row}"] = label
            ws[f"{column}{heading_row}"].font = Font(bold=True)
            ws.column_dimensions[column].width = 16
        for sheet_row, statement_row in mapped:
            ws[f"B{sheet_row}"] = f"ř. {statement_row}"
            for column, _ in columns:
                ws[f"{column}{sheet_row}"].number_format = AMOUNT
    book.save(os.path.join(folder, name + ".xlsx"))


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "data", "sablony")
    for template in TEMPLATES:
        write(folder, *template)


if __name__ == "__main__":
    main()
