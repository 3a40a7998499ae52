-- The legal transport subsidy of 2026 (249,095 a month, ESSO "SUBTRANSP") to the employees who
-- earn up to two legal minimum salaries (2 x 1,750,905 = 3,501,810): the whole subsidy of the
-- period while the basic monthly salary is not above that cap, nothing when it is above.
-- The monthly payroll pays 30 days a period under 0050, the half-monthly one 15 days a
-- half-month under 0051 (half the month in each half-month); each concept is liquidated only in
-- its payroll's periods, by its period conditioner: 2 for the monthly payroll's periods, 3 for
-- the half-monthly's (slot 1 is the withholding's). A new employee is not taken as a first
-- liquidation against the conditioner ("BuscaPriLiq" "MC": only when the conditioner allows the
-- period), so a hire of one payroll never gets the other payroll's subsidy. The half-monthly
-- 0051 takes no hire as a first liquidation at all ("BuscaPriLiq" "N"): each half-month pays
-- its own days, so a hire of the first half is not paid again from the hiring date in the second.
-- "Vlr_Sub" holds the days of the period in hundredths; the amounts are rounded to the peso by
-- the run's rounding code ("Liq:Redondeo" "S").
-- The subsidy is paid by the days worked ("TpPago" "D"), once the cap allows it ("Ctl_min"):
-- the subsidy of the period over its days ("MnjDiaTNM" "S": 30 or 15, so 249,095 / 30 a day)
-- for the days of the period (the 30-day month, "TpOrdinario" "MC", less the days before
-- hiring; the half-month's 15 days, "P", less the days of it before hiring) less the days that
-- were not working days ("MnjDiasLab" "S", day classes "T": whole days of absence, incapacity
-- and vacation; each day before hiring is taken off once). The 31st is no day of the
-- commercial calendar; a hire on the 31st is paid the one day the basic salary pays him. An
-- employee who retires in the period is paid the days up to the retirement date. 2011, hired on
-- 5 March, is paid 11 days in the first half-month (91,335) and 15 in the second (124,548).
UPDATE CPR SET CON_PER_02 = 'S' WHERE TIPO_NOM = '01';
UPDATE CPR SET CON_PER_03 = 'S' WHERE TIPO_NOM = '02';
INSERT INTO CVR (CONCEPTO, RELACION, ARGUMENTO, VARIABLE_, DATO) VALUES
  ('0050', 'No', 'No', 'Vlr_Sub',      '3000'),
  ('0050', 'No', 'No', 'N_Con_Per',    '2'),
  ('0050', 'No', 'No', 'BuscaPriLiq',  'MC'),
  ('0050', 'No', 'No', 'SalariosTope', 'Legal'),
  ('0050', 'No', 'No', 'NSalTope',     '2'),
  ('0051', 'No', 'No', 'Vlr_Sub',      '1500'),
  ('0051', 'No', 'No', 'N_Con_Per',    '3'),
  ('0051', 'No', 'No', 'BuscaPriLiq',  'N'),
  ('0051', 'No', 'No', 'SalariosTope', 'Legal'),
  ('0051', 'No', 'No', 'NSalTope',     '2'),
  ('0050', 'No', 'No', 'TpPago',       'D'),
  ('0050', 'No', 'No', 'Ctl_min',      'S'),
  ('0050', 'No', 'No', 'TpOrdinario',  'MC'),
  ('0050', 'No', 'No', 'MnjDiaTNM',    'S'),
  ('0050', 'No', 'No', 'MnjDiasLab',   'S'),
  ('0050', 'No', 'No', 'DiasLab',      'TP'),
  ('0051', 'No', 'No', 'TpPago',       'D'),
  ('0051', 'No', 'No', 'Ctl_min',      'S'),
  ('0051', 'No', 'No', 'TpOrdinario',  'P'),
  ('0051', 'No', 'No', 'MnjDiaTNM',    'S'),
  ('0051', 'No', 'No', 'MnjDiasLab',   'S'),
  ('0051', 'No', 'No', 'DiasLab',      'T');
