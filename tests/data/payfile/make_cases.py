#!/usr/bin/env python3
"""Writes the payroll-file cases of this folder: one folder per case with SVASCII.DAT (Windows-1252,
CR LF), expected.txt (the messages, one "kind: text" per line, kinds as the batch front end prints them: error, warning, info) and, when rows are expected, rows.txt
(a header of column names, then one row per line, "|" between values, in insertion order).

Dates relative to the day the test runs are written as 8-character tokens that the test replaces:
{D+0000} today plus (or minus, {D-0001}) so many days, {M1-END} the last day of next month, {M2-BEG}
the first day of the month after it. In SVASCII.DAT they become YYYYMMDD, in rows.txt DD/MM/YYYY.
Run it from anywhere; it rewrites every case it knows and leaves other folders alone."""

import os

HERE = os.path.dirname(os.path.abspath(__file__))

CURRENT = [("ind", 1), ("bank", 4), ("acct", 18), ("date", 8), ("payee", 19), ("staff", 10), ("name", 40),
           ("idt", 1), ("idno", 20), ("ctry", 2), ("ms", 1), ("a1", 10), ("a2", 10)]


def field(value, width, amount=False):
    if isinstance(value, int):
        return str(value).rjust(width, "0")
    return value.ljust(width) if not amount else value.rjust(width)


def rec(ind, bank, acct, **kw):
    """A current-layout record of 144 characters; amounts as int sen or as raw text."""
    values = dict(ind=ind, bank=bank, acct=acct, **kw)
    out = ""
    for name, width in CURRENT:
        value = values.get(name, "")
        text = field(value, width, name in ("a1", "a2"))
        assert len(text) == width, (name, text)
        out += text
    return out


def old(acct, amount, date="", staff="", name="", tail=""):
    """An earlier-layout record of 80 characters."""
    text = "D" + acct.ljust(13) + field(amount, 9) + date.ljust(8) + staff.ljust(6) + name.ljust(30)
    return (text + tail).ljust(80)


# The employees the cases share.
GIRO = dict(bank="MBBE", acct="5140123456789")
GIRO_S = dict(staff="E001", name="AHMAD BIN ALI", idt="0", idno="810101145515", ctry="MY", ms="1")
ORVB = dict(bank="ORVB", acct="1230123456783")
ORVB_S = dict(staff="E002", name="SITI AMINAH", idt="0", idno="850202145522", ctry="MY", ms="0")
FOREIGN = dict(bank="CIBB", acct="7000111122223")
FOREIGN_S = dict(staff="F001", name="JOHN SMITH", idt="2", idno="A1234567", ctry="GB", ms="0")


def S(emp, extra, **kw):
    args = dict(extra)
    args.update(kw)
    return rec("S", emp["bank"], emp["acct"], **args)


def P(ind, emp, payee, a1=0, a2=0, **kw):
    return rec(ind, emp["bank"], emp["acct"], payee=payee, a1=a1, a2=a2, **kw)


FAILED = "error: Payroll system data uploading failed!"
SUCCEEDED = "info: Payroll data successfully uploaded!"


def file_error(text):
    return ["error: Error in SVASCII.DAT! " + text, FAILED]


ALL_COLUMNS = ("fld_AcType|fld_AcBank|fld_OriAcNo|fld_AcNo|fld_CrDate|fld_TxnAcNo|fld_EmpNo|fld_EmpName|"
               "fld_ICInd|fld_IDNo|fld_CountryCode|fld_WifeCode|fld_MStatus|fld_Amount1|fld_Amount2|"
               "fld_PayDesc|fld_PayRef")
KEY_COLUMNS = "fld_AcType|fld_AcBank|fld_OriAcNo|fld_TxnAcNo|fld_WifeCode|fld_Amount1|fld_Amount2"

CASES = {}


def case(name, lines, messages, rows=None, raw=None):
    CASES[name] = (lines, messages, rows, raw)


# --- A whole month that loads, and what every row holds afterwards.
case("full_month",
     [S(GIRO, GIRO_S, date="{D+0003}", a1=350000),
      P("E", GIRO, "12345678", 38500, 45500),
      P("C", GIRO, "810101145515", 1975, 6905, idt="0"),
      P("I", GIRO, "810101145515", 790, 790, idt="0"),
      P("T", GIRO, "12345678011", 20000, 5000),
      P("L", GIRO, "1234567890123", 50000),
      S(ORVB, ORVB_S, date="{D+0003}", a1=280000),
      P("E", ORVB, "87654321", 30800, 36400)],
     [SUCCEEDED],
     [ALL_COLUMNS,
      "1|MBBE|5140123456789|000005140123456789|{D+0003}|5140123456789|E001|AHMAD BIN ALI|0|810101145515|MY|1|1|350000|0|SALARY PAYMENT|ACME TRADING SDN BHD",
      "3|MBBE|5140123456789|000005140123456789|{D+0003}|12345678|E001|AHMAD BIN ALI|0|810101145515|MY|1|1|38500|45500|SALARY PAYMENT|ACME TRADING SDN BHD",
      "4|MBBE|5140123456789|000005140123456789|{D+0003}|810101145515|E001|AHMAD BIN ALI|0|810101145515|MY|1|1|1975|6905|SALARY PAYMENT|ACME TRADING SDN BHD",
      "A|MBBE|5140123456789|000005140123456789|{D+0003}|810101145515|E001|AHMAD BIN ALI|0|810101145515|MY|1|1|790|790|SALARY PAYMENT|ACME TRADING SDN BHD",
      "5|MBBE|5140123456789|000005140123456789|{D+0003}|00001234567801|E001|AHMAD BIN ALI|0|810101145515|MY|1|1|20000|5000|SALARY PAYMENT|ACME TRADING SDN BHD",
      "9|MBBE|5140123456789|000005140123456789|{D+0003}|1234567890123|E001|AHMAD BIN ALI|0|810101145515|MY|1|1|50000|0|SALARY PAYMENT|ACME TRADING SDN BHD",
      "0|ORVB|1230123456783|011230000123456783|{D+0003}|1230123456783|E002|SITI AMINAH|0|850202145522|MY|0|0|280000|0|SALARY PAYMENT|ACME TRADING SDN BHD",
      "3|ORVB|1230123456783|011230000123456783|{D+0003}|87654321|E002|SITI AMINAH|0|850202145522|MY|0|0|30800|36400|SALARY PAYMENT|ACME TRADING SDN BHD"])

# --- Reading.
case("bare_lf_lines", None, [SUCCEEDED], [KEY_COLUMNS, "1|MBBE|5140123456789|5140123456789|0|100000|0"],
     raw=(S(GIRO, GIRO_S, a1=100000) + "\n").encode("cp1252"))
case("end_of_file_mark", None, [SUCCEEDED], [KEY_COLUMNS, "1|MBBE|5140123456789|5140123456789|0|100000|0"],
     raw=(S(GIRO, GIRO_S, a1=100000) + "\r\n\x1a" + "garbage after the end\r\n").encode("cp1252"))
case("empty_file", None, ["warning: SVASCII.DAT file contains no data", FAILED], raw=b"")
case("only_blank_lines", None, ["warning: SVASCII.DAT file contains no data", FAILED], raw=b"\r\n   \r\n\r\n")
case("blank_line_before_first_record", ["", S(GIRO, GIRO_S, a1=100000)],
     ["warning: SVASCII.DAT file contains no data", FAILED])
case("empty_line_after_records_ignored", [S(GIRO, GIRO_S, a1=100000), "", S(ORVB, ORVB_S, a1=200000)],
     [SUCCEEDED], [KEY_COLUMNS, "1|MBBE|5140123456789|5140123456789|0|100000|0",
                   "0|ORVB|1230123456783|1230123456783|0|200000|0"])
case("spaces_line_after_records_is_a_record", [S(GIRO, GIRO_S, a1=100000), "     "],
     file_error("Invalid Record Indicator for  "))
case("nul_bytes", None, file_error("Line 2 contains a character that is not text (code 0)."),
     raw=(S(GIRO, GIRO_S, a1=100000) + "\r\n" + "S\0\0\0" + "\r\n").encode("cp1252"))
case("binary_garbage", None, file_error("Line 1 contains a character that is not text (code 0)."),
     raw=bytes(range(256)) * 4)
case("png_header", None, file_error("Invalid Record Indicator for PNG "),
     raw=bytes([0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00]) + bytes(range(256)))
case("high_bytes_garbage", None, file_error("Invalid Amount Format for \u00ff\u00fe\u00fd\u00fc \u00fb\u00fa\u00f9" + "\u00e9" * 14),
     raw=bytes([0xC0]) + bytes([0xFF, 0xFE, 0xFD, 0xFC, 0x20]) + bytes([0xFB, 0xFA, 0xF9]) + bytes([0xE9] * 136))
case("line_of_145_characters", [S(GIRO, GIRO_S, a1=100000) + "X"], [SUCCEEDED],
     [KEY_COLUMNS, "1|MBBE|5140123456789|5140123456789|0|100000|0"])
case("line_of_143_characters_reads_a_short_amount",
     [S(GIRO, GIRO_S, a1=100000), P("E", GIRO, "12345678", 38500, 45500)[:143]], [SUCCEEDED],
     [KEY_COLUMNS, "1|MBBE|5140123456789|5140123456789|0|100000|0", "3|MBBE|5140123456789|12345678|0|38500|4600"])

# --- Earlier layout.
case("earlier_layout_whole_file",
     [old("1230123456783", 150000, staff="A1", name="ALI"), S(GIRO, GIRO_S, a1=100000)],
     file_error("Invalid Record Format for ORVB MBBE514012345"))
case("earlier_one_line_three_records",
     [old("1230123456783", 150000, "{D+0001}", "A1", "ALI") + old("4562123456787", 250075, "{D+0001}", "A2", "o'brien")
      + old("8881123456781", 9, "{D+0001}", "", "CHAN")],
     [SUCCEEDED],
     [ALL_COLUMNS,
      "0|ORVB|1230123456783|011230000123456783|{D+0001}|1230123456783|A1|ALI|0|000000000000|MY|0|0|150000||SALARY PAYMENT|ACME TRADING SDN BHD",
      "0|ORVB|4562123456787|014584562123456787|{D+0001}|4562123456787|A2|O'BRIEN|0|000000000000|MY|0|0|250075||SALARY PAYMENT|ACME TRADING SDN BHD",
      "0|ORVB|8881123456781|000008881123456781|{D+0001}|8881123456781|0000000000|CHAN|0|000000000000|MY|0|0|9||SALARY PAYMENT|ACME TRADING SDN BHD"])
case("earlier_line_of_82_characters_is_one_record", [old("1230123456783", 150000, name="ALI") + "XX"], [SUCCEEDED],
     [KEY_COLUMNS, "0|ORVB|1230123456783|1230123456783|0|150000|"])
case("earlier_short_last_piece_is_not_dropped",
     [old("1230123456783", 150000, name="ALI") + old("4562123456787", 1, name="LOST")[:67]], [SUCCEEDED],
     [KEY_COLUMNS, "0|ORVB|1230123456783|1230123456783|0|150000|", "0|ORVB|4562123456787|4562123456787|0|1|"])
case("earlier_account_of_11_digits", [old("12301234567", 150000, name="ALI")],
     file_error("Invalid Account No.! ORVB 12301234567"))
case("earlier_bad_check_digit", [old("1230123456784", 150000, name="ALI")],
     ["error: Invalid Bank Account No.: 1230123456784", FAILED])
case("earlier_crediting_date_not_numeric", [old("1230123456783", 150000, "2025-1-1", name="ALI")],
     file_error("Invalid Crediting Date for ORVB 1230123456783"))
case("earlier_name_blank", [old("1230123456783", 150000)],
     ["error: Employee Name field must not left blank for 1230123456783", FAILED])
case("earlier_negative_salary_refused", [old("1230123456783", "-00001000", name="ALI")],
     ["warning: Invalid Salary Amount for1230123456783", FAILED])

# --- Record checks of the current layout.
case("record_indicator_unknown", [rec("X", "MBBE", "5140123456789", a1=1)],
     file_error("Invalid Record Indicator for MBBE 5140123456789"))
case("lower_case_codes_accepted", [rec("s", "mbbe", "5140123456789", name="ali", idt="2", idno="x1", ctry="gb", a1=5)],
     [SUCCEEDED], ["fld_AcType|fld_AcBank|fld_EmpName|fld_IDNo|fld_CountryCode", "1|MBBE|ALI|x1|GB"])
case("bank_code_unknown", [rec("S", "XXXX", "5140123456789", a1=1)],
     file_error("Invalid Bank Code for XXXX 5140123456789"))
case("account_not_numeric", [rec("S", "MBBE", "51401234A6789", a1=1)],
     file_error("Invalid Record Format for MBBE 51401234A6789"))
case("amount_with_letters", [S(GIRO, GIRO_S, a1="00001500AB")],
     file_error("Invalid Amount Format for MBBE 5140123456789"))
case("amount_with_space_inside", [S(GIRO, GIRO_S, a1="0000 15000")],
     file_error("Invalid Amount Format for MBBE 5140123456789"))
case("amount_with_part_of_a_sen", [S(GIRO, GIRO_S, a1="0001500.50")],
     file_error("Invalid Amount Format for MBBE 5140123456789"))
case("amount2_checked_too", [P("E", GIRO, "12345678", 100, "12x")],
     file_error("Invalid Amount Format for MBBE 5140123456789"))
case("amount_with_plus_sign", [S(GIRO, GIRO_S, a1="+000150000"), P("E", GIRO, "1", 100, "+0000200")], [SUCCEEDED],
     [KEY_COLUMNS, "1|MBBE|5140123456789|5140123456789|0|150000|0", "3|MBBE|5140123456789|1|0|100|200"])
case("orvb_prepaid_card_16_digits", [S(dict(bank="ORVB", acct="9900112233445566"), ORVB_S, a1=1000)], [SUCCEEDED],
     ["fld_AcType|fld_AcNo|fld_TxnAcNo|fld_WifeCode", "2|009900112233445566|9900112233445566|0"])
case("orvb_account_of_14_digits", [S(dict(bank="ORVB", acct="12301234567831"), ORVB_S, a1=1000)],
     file_error("Invalid Orvane Account No.: ORVB 12301234567831"))
case("giro_account_of_18_digits", [S(dict(bank="MBBE", acct="123456789012345678"), GIRO_S, a1=1000)],
     file_error("Invalid Interbank GIRO Account No.: MBBE 123456789012345678"))
case("giro_without_identification", [S(GIRO, dict(GIRO_S, idt="", idno=""), a1=1000)],
     file_error("Identification No. is mandatory for Interbank GIRO Account No.: MBBE 5140123456789"))
case("identification_number_zero", [S(ORVB, dict(ORVB_S, idno="000000000000"), a1=1000)],
     file_error("Identification No. is mandatory for Account No.: ORVB 1230123456783"))
case("name_blank", [S(GIRO, dict(GIRO_S, name=""), a1=1000)],
     file_error("Employee Name field must not left blank for MBBE 5140123456789"))
case("identity_card_with_country_sg", [S(GIRO, dict(GIRO_S, ctry="SG"), a1=1000)],
     file_error("Invalid Identification for MBBE 5140123456789"))
case("passport_with_country_blank", [S(FOREIGN, dict(FOREIGN_S, ctry=""), a1=1000)], [SUCCEEDED],
     ["fld_ICInd|fld_IDNo|fld_CountryCode", "2|A1234567|MY"])
case("identity_card_of_11_digits", [S(GIRO, dict(GIRO_S, idno="81010114551"), a1=1000)],
     file_error("Invalid Identification No. for MBBE 5140123456789"))
case("marital_status_unknown", [S(GIRO, dict(GIRO_S, ms="3"), a1=1000)],
     file_error("Invalid Marital Status for MBBE 5140123456789"))
case("country_unknown", [S(FOREIGN, dict(FOREIGN_S, ctry="XX"), a1=1000)],
     file_error("Invalid Country Code for CIBB 7000111122223"))
case("payee_blank", [S(GIRO, GIRO_S, a1=1), P("E", GIRO, "", 100, 100)],
     file_error("Transaction Account No. field must not left blank for MBBE 5140123456789"))
case("epf_number_not_numeric", [P("E", GIRO, "12AB", 100, 100)], file_error("Invalid EPF No. : 12AB"))
case("loan_number_not_numeric", [P("L", GIRO, "12AB", 100)], file_error("Invalid Loan Account No. : 12AB"))
case("epf_employer_share_blank", [P("E", GIRO, "12345678", 100, "")],
     file_error("EPF Employer Contribution is mandatory for EPF No: 12345678"))
case("epf_total_above_999999", [P("E", GIRO, "12345678", 50000000, 49999901)],
     file_error("The total EPF contribution amount exceeded the allowable limit for EPF No 12345678"))
case("epf_total_exactly_999999_refused_when_stored", [S(GIRO, GIRO_S, a1=1), P("E", GIRO, "12345678", 50000000, 49999900)],
     ["error: The total EPF contribution amount exceeded the allowable limit for 5140123456789", FAILED])
case("tax_number_of_12_digits", [P("T", GIRO, "123456780101", 100)], file_error("Invalid Income Tax No. : 123456780101"))
case("tax_total_above_limit", [P("T", GIRO, "12345678010", 9999999999, 1)],
     file_error("The total Income Tax Deduction amount exceeded the allowable limit for Income Tax No 12345678010"))
case("socso_foreign_number_passes", [S(FOREIGN, FOREIGN_S, a1=1000), P("C", FOREIGN, "201900000001", 0, 2000, idt="2")],
     [SUCCEEDED], [KEY_COLUMNS, "1|CIBB|7000111122223|7000111122223|0|1000|0", "4|CIBB|7000111122223|201900000001|0|0|2000"])
case("socso_foreign_with_identity_card_number", [P("C", FOREIGN, "810101145515", 0, 2000, idt="2")],
     file_error("Invalid SOCSO No/Column cannot be left blank : 810101145515"))
case("socso_number_blank_identity_card", [P("C", GIRO, "", 0, 2000, idt="0")],
     file_error("SOCSO No is mandatory for Account No.: MBBE 5140123456789"))
case("socso_number_blank_foreign", [P("C", FOREIGN, "", 0, 2000, idt="2")],
     file_error("SOCSO No. is mandatory for Account No.: CIBB 7000111122223"))
case("socso_total_above_133_90", [P("C", GIRO, "810101145515", 2975, 10416, idt="0")],
     file_error("The total SOCSO contribution amount exceeded the allowable limit for Socso No 810101145515"))
case("socso_total_exactly_133_90", [S(GIRO, GIRO_S, a1=1), P("C", GIRO, "810101145515", 2975, 10415, idt="0")],
     [SUCCEEDED], [KEY_COLUMNS, "1|MBBE|5140123456789|5140123456789|0|1|0", "4|MBBE|5140123456789|810101145515|0|2975|10415"])
case("socso_without_identification_type_left_to_the_final_check",
     [S(GIRO, GIRO_S, a1=1), P("C", GIRO, "999999999999", 0, 100)],
     ["error: Invalid SOCSO No/Column cannot be left blank : MBBE 5140123456789", FAILED])
case("epf_of_passport_holder", [S(FOREIGN, FOREIGN_S, a1=500000), P("E", FOREIGN, "21234567", 10000, 10000, idt="2")],
     [SUCCEEDED], [KEY_COLUMNS, "1|CIBB|7000111122223|7000111122223|0|500000|0",
                   "3|CIBB|7000111122223|21234567|0|10000|10000"])
case("eis_foreign_refused", [P("I", FOREIGN, "201900000001", 0, 0, idt="2")],
     file_error("EIS Contribution is NOT APPLICABLE for foreign employees for EIS No 201900000001"))
case("eis_total_above_23_80", [P("I", GIRO, "810101145515", 1190, 1191, idt="0")],
     file_error("The total EIS contribution amount exceeded the allowable limit for EIS No : 810101145515"))
case("eis_number_blank", [P("I", GIRO, "", 790, 790, idt="1")],
     file_error("EIS No is mandatory for Account No.: MBBE 5140123456789"))

# --- Storing.
case("crediting_date_today", [S(GIRO, GIRO_S, date="{D+0000}", a1=1)], [SUCCEEDED], ["fld_CrDate", "{D+0000}"])
case("crediting_date_in_180_days", [S(GIRO, GIRO_S, date="{D+0180}", a1=1)], [SUCCEEDED], ["fld_CrDate", "{D+0180}"])
case("crediting_date_in_181_days", [S(GIRO, GIRO_S, date="{D+0181}", a1=1)],
     ["warning: Invalid crediting date! Crediting date must be less than 6 months from today's date.", FAILED])
case("crediting_date_yesterday", [S(GIRO, GIRO_S, date="{D-0001}", a1=1)],
     ["warning: Invalid crediting date! Crediting date must be later than today's date.", FAILED])
case("crediting_date_30_february", [S(GIRO, GIRO_S, date="20250230", a1=1)],
     ["warning: Invalid Crediting Date for 5140123456789", FAILED])
case("epf_rounded_up_to_whole_ringgit", [S(GIRO, GIRO_S, a1=1), P("E", GIRO, "12345678", 10040, 13010)], [SUCCEEDED],
     [KEY_COLUMNS, "1|MBBE|5140123456789|5140123456789|0|1|0", "3|MBBE|5140123456789|12345678|0|10100|13100"])
case("socso_negative_amount", [S(GIRO, GIRO_S, a1=1), P("C", GIRO, "810101145515", "-000001000", 2000, idt="0")],
     ["warning: Invalid Salary Amount for5140123456789", FAILED])
case("epf_negative_share_under_a_ringgit", [S(GIRO, GIRO_S, a1=1), P("E", GIRO, "12345678", "-000000040", 100)],
     ["warning: Invalid Salary Amount for5140123456789", FAILED])
case("salary_negative_amount", [S(GIRO, GIRO_S, a1="-000001000")],
     ["warning: Invalid Salary Amount for5140123456789", FAILED])
case("loan_limit", [S(GIRO, GIRO_S, a1=1), P("L", GIRO, "1234567890123", 1000000000)],
     ["error: The total Loan Repayment amount exceeded the allowable limit for 5140123456789", FAILED])
case("loan_categories", [S(GIRO, GIRO_S, a1=1), P("L", GIRO, "12355678901234", 100), P("L", GIRO, "12345678901234", 200),
                         P("L", GIRO, "1234567890123", 300)], [SUCCEEDED],
     ["fld_AcType|fld_TxnAcNo|fld_Amount1|fld_Amount2", "1|5140123456789|1|0", "7|12355678901234|100|0",
      "8|12345678901234|200|0", "9|1234567890123|300|0"])
case("loan_fourth_digit_6", [S(GIRO, GIRO_S, a1=1), P("L", GIRO, "12365678901234", 100)],
     ["error: Invalid Loan Account No.: 12365678901234", FAILED])
case("loan_number_of_12_digits", [S(GIRO, GIRO_S, a1=1), P("L", GIRO, "123456789012", 100)],
     ["error: Invalid Loan Account No.: 123456789012", FAILED])
case("orvb_check_digit_wrong", [S(dict(bank="ORVB", acct="1230123456784"), ORVB_S, a1=1)],
     ["error: Invalid Orvane Account No.: 1230123456784", FAILED])
case("apostrophes_and_accents", None, [SUCCEEDED],
     ["fld_EmpName|fld_EmpNo", "JOS\u00c9 O'BRIEN \u00c6\u0152|D'SOUZA"],
     raw=(S(GIRO, dict(GIRO_S, name="jos\u00e9 o'brien \u00e6\u0153", staff="d'souza"), a1=1) + "\r\n").encode("cp1252"))

# --- Whole-file checks and completion.
case("duplicate_salary", [S(GIRO, GIRO_S, a1=1), S(GIRO, GIRO_S, a1=2)],
     ["warning: Duplicate Salary Account No.: MBBE5140123456789", FAILED])
case("inconsistent_crediting_dates", [S(GIRO, GIRO_S, date="{D+0001}", a1=1), S(ORVB, ORVB_S, a1=1)],
     ["warning: Inconsistent Crediting Date!", FAILED])
case("crediting_dates_in_two_months", [S(GIRO, GIRO_S, date="{M1-END}", a1=1), S(ORVB, ORVB_S, date="{M2-BEG}", a1=1)],
     ["warning: Crediting Date must be within same month!", FAILED])
case("duplicate_statutory", [S(GIRO, GIRO_S, a1=1), P("E", GIRO, "1", 100, 100), P("E", GIRO, "2", 100, 100)],
     ["warning: Duplicate Statutory Account No. for MBBE5140123456789", FAILED])
case("duplicate_loan_apart_in_the_file",
     [S(GIRO, GIRO_S, a1=1), P("L", GIRO, "1234567890123", 100), P("L", GIRO, "1234567890124", 100),
      P("L", GIRO, "1234567890123", 100)],
     ["warning: Duplicate Loan Account No.: MBBE5140123456789 - 1234567890123", FAILED])
case("statutory_without_salary", [S(GIRO, GIRO_S, a1=1), P("E", ORVB, "1", 100, 100)],
     ["warning: Salary record is required!", FAILED])
case("statutory_needs_identification", [S(ORVB, dict(ORVB_S, idt="", idno="", ctry=""), a1=1), P("E", ORVB, "1", 100, 100)],
     ["warning: Mandatory fields are required in Statutory Record. Refer to User Guide!", FAILED])
case("loan_without_identification_fills_defaults",
     [S(ORVB, dict(ORVB_S, staff="", idt="", idno="", ctry="", ms=""), a1=1), P("L", ORVB, "1234567890123", 100)],
     [SUCCEEDED],
     ["fld_AcType|fld_EmpNo|fld_EmpName|fld_ICInd|fld_IDNo|fld_MStatus|fld_CountryCode|fld_WifeCode",
      "0|0000000000|SITI AMINAH|0|000000000000|0|MY|0", "9|0000000000|SITI AMINAH|0|000000000000|0|MY|0"])
case("eis_of_foreign_salary_after_load",
     [S(FOREIGN, FOREIGN_S, a1=1), P("I", FOREIGN, "810101145515", 100, 100, idt="0")],
     ["warning: EIS contribution is NOT APPLICABLE for foreign employees :CIBB 7000111122223", FAILED])
case("socso_checked_by_the_salary_identification_type",
     [S(FOREIGN, FOREIGN_S, a1=1), P("C", FOREIGN, "810101145515", 100, 100, idt="0")],
     ["error: Invalid SOCSO No/Column cannot be left blank : CIBB 7000111122223", FAILED])
case("spouse_code_of_the_tax_row",
     [S(GIRO, GIRO_S, a1=1), P("T", GIRO, "12345678013", 100, 0), P("E", GIRO, "1", 100, 100),
      S(ORVB, ORVB_S, a1=1), P("E", ORVB, "2", 100, 100), P("T", dict(bank="ORVB", acct="1230123456783"), "12345678010", 50)],
     [SUCCEEDED],
     ["fld_AcType|fld_AcBank|fld_TxnAcNo|fld_WifeCode", "1|MBBE|5140123456789|3", "5|MBBE|00001234567801|3",
      "3|MBBE|1|3", "0|ORVB|1230123456783|0", "3|ORVB|2|0", "5|ORVB|00001234567801|0"])


def substitute_free(lines):
    return ("\r\n".join(lines) + "\r\n").encode("cp1252")


def main():
    for name, (lines, messages, rows, raw) in sorted(CASES.items()):
        folder = os.path.join(HERE, name)
        os.makedirs(folder, exist_ok=True)
        with open(os.path.join(folder, "SVASCII.DAT"), "wb") as f:
            f.write(raw if raw is not None else substitute_free(lines))
        with open(os.path.join(folder, "expected.txt"), "w", encoding="utf-8", newline="\n") as f:
            f.write("\n".join(messages) + "\n")
        rows_path = os.path.join(folder, "rows.txt")
        if rows:
            with open(rows_path, "w", encoding="utf-8", newline="\n") as f:
                f.write("\n".join(rows) + "\n")
        elif os.path.exists(rows_path):
            os.remove(rows_path)


if __name__ == "__main__":
    main()
