-- The demonstration database: the shipped layout (w2013.sql runs first) with a few invented payers,
-- recipients and finished forms of several types, so that a new user can look at every screen,
-- list and print run without typing data first.
--
-- Every name, street, account and identification number here is made up. The numbers still pass
-- the program's own checks (SSN rules, employee SSNs not beginning with 9, EIN campus prefixes),
-- so the demonstration rows behave like real ones; telephone numbers use the 555-01xx range that
-- is set aside for fiction. Amounts are text without thousands separators, as the screens store
-- them; a finished form carries FINISHED -1 (YEAR "X" on the W-2), and the recipient's switch
-- column of that form type is -1.

-- ------------------------------------------------------------------------------------------------
-- Payers
-- ------------------------------------------------------------------------------------------------

INSERT INTO COMPANY (COMPANYID, Comp_ID, E_SSN, Name, Name2, OfficeCode, Address1, Address2,
                     Telephone, Fax, City, State, Zip, Province, PostalCode, CountryCode,
                     CountryName, CONTACTNAME, Email, Type, Kind, SelComp)
VALUES
 (1, '04-5550117', '', 'Demo Cabinet Works Inc', '', '0001', '4100 Sample Mill Road', 'Suite 2',
  '(217) 555-0134', '', 'Springfield', 'IL', '62704', '', '', '', '', 'Dana Example',
  'payroll@demo-cabinet.example', '941 (Regular)', 'None Apply', 0),
 (2, '36-5550380', '', 'Demo Prairie Savings Bank', 'Trust Department', '0001',
  '77 Placeholder Avenue', '', '(515) 555-0147', '', 'Des Moines', 'IA', '50309', '', '', '', '',
  'Robin Specimen', 'forms@demo-prairie.example', 'Type (For W2 Only)', 'Kind (For W3 Only)', 0),
 (3, '65-5550466', '', 'Demo Retirement Plan Trust', '', '0001', '9 Fictional Plaza', '',
  '(303) 555-0162', '', 'Denver', 'CO', '80202', '', '', '', '', 'Casey Mockridge',
  'plan@demo-trust.example', 'Type (For W2 Only)', 'Kind (For W3 Only)', 0);

INSERT INTO CompanyNotes (CompanyID, Notes) VALUES
 (1, 'Demonstration payer: two employees with W-2 forms and two 1099-MISC recipients.'),
 (2, 'Demonstration payer: interest, dividend and mortgage interest statements.'),
 (3, 'Demonstration payer: one pension distribution.');

INSERT INTO StateID (Comp_ID, CompName, State, StateID, StateTaxID) VALUES
 ('04-5550117', 'Demo Cabinet Works Inc', 'IL', '5550-1170', ''),
 ('65-5550466', 'Demo Retirement Plan Trust', 'CO', '55-504660', '');

-- ------------------------------------------------------------------------------------------------
-- Recipients (PERSID counts from 1 under each payer)
-- ------------------------------------------------------------------------------------------------

INSERT INTO PERSON (COMPANYID, PERSID, COMP_ID, SSN, CHKSSN, FNAME, MNAME, LNAME, SUFFIX, NAME2,
                    NAMELIST, ADDRESS1, ADDRESS2, CITY, STATE, ZIP, PROVINCE, POSTALCODE,
                    COUNTRYCODE, COUNTRYNAME, PHONE, CONTROLID, W2, [1099MISC], [1099INT],
                    [1099DIV], [1098], [1099R])
VALUES
 (1, 1, '04-5550117', '801-24-0101', -1, 'Avery', 'L', 'Hollister', '', '',
  '801-24-0101   Hollister, Avery L', '18 Invented Court', '', 'Springfield', 'IL', '62702',
  '', '', '', '', '(217) 555-0101', 'EMP-0001', -1, 0, 0, 0, 0, 0),
 (1, 2, '04-5550117', '802-31-0202', -1, 'Marisol', 'T', 'Quenby', '', '',
  '802-31-0202   Quenby, Marisol T', '2250 Mockingbird Sample Lane', 'Apt 4B', 'Chatham', 'IL',
  '62629', '', '', '', '', '(217) 555-0102', 'EMP-0002', -1, 0, 0, 0, 0, 0),
 (1, 3, '04-5550117', '803-45-0303', -1, 'Tobias', 'R', 'Wendleton', '', '',
  '803-45-0303   Wendleton, Tobias R', '640 Demo Street', '', 'Rochester', 'IL', '62563',
  '', '', '', '', '(217) 555-0103', 'V-1003', 0, -1, 0, 0, 0, 0),
 (1, 4, '04-5550117', '36-5550242', 0, '', '', 'Oakline Finishing Supply',
  '', 'Oakline Finishing Supply LLC', '36-5550242    Oakline Finishing Supply LLC',
  '3 Example Industrial Park', '', 'Decatur', 'IL', '62521', '', '', '', '', '(217) 555-0104',
  'V-1004', 0, -1, 0, 0, 0, 0),
 (2, 1, '36-5550380', '804-52-0404', -1, 'Harriet', 'J', 'Colewood', '', '',
  '804-52-0404   Colewood, Harriet J', '905 Specimen Drive', '', 'Ankeny', 'IA', '50023',
  '', '', '', '', '(515) 555-0105', '40-0001', 0, 0, -1, 0, -1, 0),
 (2, 2, '36-5550380', '805-63-0505', -1, 'Desmond', 'K', 'Aylesworth', 'Jr', '',
  '805-63-0505   Aylesworth, Desmond K', '12 Imaginary Boulevard', '', 'Urbandale', 'IA',
  '50322', '', '', '', '', '(515) 555-0106', '40-0002', 0, 0, -1, -1, 0, 0),
 (3, 1, '65-5550466', '806-17-0606', -1, 'Eleanor', 'P', 'Wickham-Tate', '', '',
  '806-17-0606   Wickham-Tate, Eleanor P', '480 Notional Way', '', 'Aurora', 'CO', '80012',
  '', '', '', '', '(303) 555-0107', 'PL-77001', 0, 0, 0, 0, 0, -1);

-- Account numbers of the forms, one row per form that has one.
INSERT INTO ControlID (CompanyID, PersID, ClientID, TaxForm, AccountNumber) VALUES
 (1, 1, '1', 'W2', 'EMP-0001'),
 (1, 2, '1', 'W2', 'EMP-0002'),
 (1, 3, '1', '1099MISC', 'V-1003'),
 (1, 4, '1', '1099MISC', 'V-1004'),
 (2, 1, '1', '1099INT', '40-0001'),
 (2, 1, '1', '1098', 'LN-880101'),
 (2, 2, '1', '1099INT', '40-0002'),
 (2, 2, '1', '1099DIV', 'BR-20202'),
 (3, 1, '1', '1099R', 'PL-77001');

-- ------------------------------------------------------------------------------------------------
-- W-2 (Demo Cabinet Works): social security tax 6.2 % and Medicare tax 1.45 % of the wages
-- ------------------------------------------------------------------------------------------------

INSERT INTO W2 (COMPFEDID, PERSID, ID_CLIENT, FEDERALID, E_NAME, E_NAME2, E_ADDRLN1, E_ADDRLN2,
                E_CSZ, CONTR_NO, EE_SSN, EE_FNAME, EE_MNAME, EE_LNAME, EE_SUFFIX, EE_ADDR1,
                EE_ADDR2, EMP_CITY, WAGES, FEDTX_WH, SS_WAGES, SSTX_WH, MED_WAGES, MEDTX_WH,
                SS_TIPS, ALLOC_TIPS, ADV_EIC, DEP_BENF, NON_AMT, BX13_COD1, BX13_AMT1, BX13_YR1,
                BX13_COD2, BOX13_LN2, BX13_YR2, BX13_COD3, BOX13_LN3, BX13_YR3, BX13_COD4,
                BOX13_LN4, BX13_YR4, STAT_EE, RET_PLN, SICKPAY, OTH_LN1, OTH_LN2, OTH_LN3,
                OTH_LN4, STATE_LN1, E_ID_LN1, STWGS_LN1, STTX_LN1, LOCWG_LN1, LOCTX_LN1, LOC_LN1,
                STATE_LN2, E_ID_LN2, STWGS_LN2, STTX_LN2, LOCWG_LN2, LOCTX_LN2, LOC_LN2, VOID,
                YEAR, PRINTED, EFILE, BEN_BX1, EE_FNAM)
VALUES
 (1, 1, '1', '04-5550117', 'Demo Cabinet Works Inc', '', '4100 Sample Mill Road', 'Suite 2',
  'Springfield, IL 62704', 'EMP-0001', '801-24-0101', 'Avery', 'L', 'Hollister', '',
  '18 Invented Court', '', 'Springfield, IL 62702', '45850.00', '5120.00', '48250.00', '2991.50',
  '48250.00', '699.63', '', '', '', '', '', 'D', '2400.00', '', '', '', '', '', '', '', '', '', '',
  '', 'X', '', '', '', '', '', 'IL', '5550-1170', '45850.00', '2292.50', '', '', '', '', '', '',
  '', '', '', '', '', 'X', 0, 'N', '', ''),
 (1, 2, '1', '04-5550117', 'Demo Cabinet Works Inc', '', '4100 Sample Mill Road', 'Suite 2',
  'Springfield, IL 62704', 'EMP-0002', '802-31-0202', 'Marisol', 'T', 'Quenby', '',
  '2250 Mockingbird Sample Lane', 'Apt 4B', 'Chatham, IL 62629', '31780.00', '2210.00',
  '31780.00', '1970.36', '31780.00', '460.81', '', '', '', '1200.00', '', '', '', '', '', '', '',
  '', '', '', '', '', '', '', '', '', '', '', '', '', 'IL', '5550-1170', '31780.00', '1589.00',
  '', '', '', '', '', '', '', '', '', '', '', 'X', 0, 'N', '', '');

-- ------------------------------------------------------------------------------------------------
-- 1099-MISC (Demo Cabinet Works)
-- ------------------------------------------------------------------------------------------------

INSERT INTO [1099MISC] (FEDERALID, CORRECTED, P_NAME, P_NAME2, P_ADDRLN1, P_ADDRLN2, P_CSZ,
                        P_PHONE, R_SSN, ID_CLIENT, R_FNAME, R_MNAME, R_LNAME, R_NAME2, R_ADDR,
                        R_CSZ, ACCT_NO, TIN_2, TIN2, RENTS, ROYALTY, OTHER_INC, FEDTX_WH,
                        FISH_BOAT, MED_PMTS, NONEE_COM, SUB_PMTS, DIR_SALES, CROP_INS, [FOREIGN],
                        POSSESSION, PARACHUTE, ATTORNEYPAID, STATETX1, STATETX2, P_STATE1,
                        P_STATEID1, P_STATE2, P_STATEID2, STATEINC1, STATEINC2, Deferral409A,
                        Income409A, VOID, COMPFEDID, PERSID, R_SUFFIX, FINISHED, PRINTED, EFILE,
                        YEAR, P_STATEID1B, P_STATEID2B)
VALUES
 ('04-5550117', '', 'Demo Cabinet Works Inc', '', '4100 Sample Mill Road', 'Suite 2',
  'Springfield, IL 62704', '(217) 555-0134', '803-45-0303', '1', 'Tobias', 'R', 'Wendleton', '',
  '640 Demo Street', 'Rochester, IL 62563', 'V-1003', '', '', '', '', '', '', '', '', '8640.00',
  '', '', '', '', '', '', '', '', '', '', '', '', '', '', '', '', '', '', 1, 3, '', -1, 0, 'N', '',
  '', ''),
 ('04-5550117', '', 'Demo Cabinet Works Inc', '', '4100 Sample Mill Road', 'Suite 2',
  'Springfield, IL 62704', '(217) 555-0134', '36-5550242', '1', '', '',
  'Oakline Finishing Supply', 'Oakline Finishing Supply LLC', '3 Example Industrial Park',
  'Decatur, IL 62521', 'V-1004', '', '', '14400.00', '', '', '', '', '', '', '', '', '', '', '',
  '', '', '', '', '', '', '', '', '', '', '', '', '', 1, 4, '', -1, 0, 'N', '', '', '');

-- ------------------------------------------------------------------------------------------------
-- 1099-INT, 1099-DIV and 1098 (Demo Prairie Savings Bank)
-- ------------------------------------------------------------------------------------------------

INSERT INTO [1099INT] (VOID, CORRECTED, FEDERALID, P_NAME, P_NAME2, P_ADDRLN1, P_ADDRLN2, P_CSZ,
                       P_PHONE, R_SSN, R_FNAME, R_LNAME, R_MNAME, R_SUFFIX, R_NAME2, R_ADDR, R_CSZ,
                       ID_CLIENT, ACCT_NO, TIN_2, POSSESSION, P_RTN, INTEREST, PENALTY, INT_BOND,
                       FEDTX_WH, EXPENSES, FORG_TXPD, TAX_EXEMPT_INT, PRIVATE_BOND, CUSIP, STATE,
                       STATEID, STATETAX, STATE2, STATEID2, STATETAX2, COMPFEDID, PERSID, FINISHED,
                       PRINTED, EFILE, YEAR)
VALUES
 ('', '', '36-5550380', 'Demo Prairie Savings Bank', 'Trust Department', '77 Placeholder Avenue',
  '', 'Des Moines, IA 50309', '(515) 555-0147', '804-52-0404', 'Harriet', 'Colewood', 'J', '', '',
  '905 Specimen Drive', 'Ankeny, IA 50023', '1', '40-0001', '', '', '', '312.47', '', '', '', '',
  '', '', '', '', '', '', '', '', '', '', 2, 1, -1, 0, 'N', ''),
 ('', '', '36-5550380', 'Demo Prairie Savings Bank', 'Trust Department', '77 Placeholder Avenue',
  '', 'Des Moines, IA 50309', '(515) 555-0147', '805-63-0505', 'Desmond', 'Aylesworth', 'K', 'Jr',
  '', '12 Imaginary Boulevard', 'Urbandale, IA 50322', '1', '40-0002', '', '', '', '1085.20',
  '25.00', '', '', '', '', '', '', '', '', '', '', '', '', '', 2, 2, -1, 0, 'N', '');

INSERT INTO [1099DIV] (VOID, CORRECTED, FEDERALID, P_NAME, P_NAME2, P_ADDRLN1, P_ADDRLN2, P_CSZ,
                       P_PHONE, R_SSN, R_FNAME, R_LNAME, R_MNAME, R_SUFFIX, R_NAME2, R_ADDR, R_CSZ,
                       ID_CLIENT, ACCT_NO, TIN_2, FORUS_POS, ORD_DIV, QUA_DIV, CAP_GAIN, GAIN_28RT,
                       UNS_12GN, SECT_12GN, NONTX_DST, FEDTX_WH, EXPENSES, FORG_TXPD, CASH,
                       NONCASH, EXEMPT_INT, BOND_INT, STATE, STATEID, STATETAX, STATE2, STATEID2,
                       STATETAX2, COMPFEDID, PERSID, FINISHED, PRINTED, EFILE, YEAR)
VALUES
 ('', '', '36-5550380', 'Demo Prairie Savings Bank', 'Trust Department', '77 Placeholder Avenue',
  '', 'Des Moines, IA 50309', '(515) 555-0147', '805-63-0505', 'Desmond', 'Aylesworth', 'K', 'Jr',
  '', '12 Imaginary Boulevard', 'Urbandale, IA 50322', '1', 'BR-20202', '', '', '940.00',
  '610.00', '155.00', '', '', '', '', '', '', '', '', '', '', '', '', '', '', '', '', '', 2, 2,
  -1, 0, 'N', '');

INSERT INTO [1098] (COMPFEDID, PERSID, ID_CLIENT, FEDERALID, P_NAME, P_NAME2, P_ADDRLN1,
                    P_ADDRLN2, P_CSZ, P_PHONE, R_SSN, R_FNAME, R_LNAME, R_MNAME, R_SUFFIX, R_NAME2,
                    R_ADDR, R_CSZ, ACCT_NO, CORRECTED, VOID, INTEREST, POINTPAID, OVERPAID,
                    INSURANCE, DESC1, DESC2, FINISHED, PRINTED, EFILE, YEAR)
VALUES
 (2, 1, '1', '36-5550380', 'Demo Prairie Savings Bank', 'Trust Department',
  '77 Placeholder Avenue', '', 'Des Moines, IA 50309', '(515) 555-0147', '804-52-0404', 'Harriet',
  'Colewood', 'J', '', '', '905 Specimen Drive', 'Ankeny, IA 50023', 'LN-880101', '', '',
  '6412.90', '', '', '', '', '', -1, 0, 'N', '');

-- ------------------------------------------------------------------------------------------------
-- 1099-R (Demo Retirement Plan Trust)
-- ------------------------------------------------------------------------------------------------

INSERT INTO [1099R] (VOID, CORRECTED, FEDERALID, P_NAME, P_NAME2, P_ADDRLN1, P_ADDRLN2, P_CSZ,
                     P_PHONE, R_SSN, R_FNAME, R_LNAME, R_MNAME, R_SUFFIX, R_NAME2, R_ADDR1, R_CSZ,
                     ID_CLIENT, ACCT_NO, TXT2b_1, TXT2b_2, TXT7, TXTIRA, TXTGROSSDIST, TXT2a, TXT3,
                     TXTFEDTAX, TXT5, TXT6, TXT8, TXT8PERCENT, TXT9aPERCENT, TXT9b, TXT10_1,
                     TXT10_2, TXT12_1, TXT12_2, TXT13_1, TXT13_2, TXT15_1, TXT15_2, TXTSTATE_1,
                     TXTSTATELN_1, TXTSTATE_2, TXTSTATELN_2, TXT14_1, TXT14_2, Year_Roth, BLANK1,
                     BLANK2, COMPFEDID, PERSID, FINISHED, PRINTED, EFILE, YEAR, TXTSTATELN_1B,
                     TXTSTATELN_2B)
VALUES
 ('', '', '65-5550466', 'Demo Retirement Plan Trust', '', '9 Fictional Plaza', '',
  'Denver, CO 80202', '(303) 555-0162', '806-17-0606', 'Eleanor', 'Wickham-Tate', 'P', '', '',
  '480 Notional Way', 'Aurora, CO 80012', '1', 'PL-77001', '', '', '7', '', '18600.00',
  '18600.00', '', '3720.00', '', '', '', '', '', '', '850.00', '', '18600.00', '', '', '', '', '',
  'CO', '55-504660', '', '', '', '', '', '', '', 3, 1, -1, 0, 'N', '', '', '');
