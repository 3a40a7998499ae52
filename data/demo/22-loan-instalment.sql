-- A company loan paid back by payroll deduction (0440, policy LQ003, the reported-value concept).
-- The loan module records each loan (MSP) with its total and what has been paid of it; every
-- month the input module reports the agreed instalment as a novelty carrying the loan's number,
-- and the payroll deducts it, never more than the loan's balance ("SaldoModulo" "PR": the loan
-- control). No law fixes the amount: it is what the worker agreed with the company; the
-- deduction needs his written authorisation (Código Sustantivo del Trabajo, art. 149), and a
-- loan instalment is not in any contribution or withholding base (it is no income of his).
--
-- March 2026: 1010 owes the last 100,000 of a loan of 2,000,000 (1,900,000 already paid). The
-- novelty reports the usual instalment of 200,000: the balance 2,000,000 - 1,900,000 = 100,000
-- caps it, and 100,000 is deducted (the movement's base is that balance, 100,000).
INSERT INTO CPT (CONCEPTO, DESCRIPCION, TIPO, PRIORIDAD, ACUMULA, FACTOR, POL_PERIOD, ESTADO) VALUES
  ('0440', 'CUOTA PRESTAMO EMPRESA',        '2', 80, 'S', 1,    'LQ003', '');
INSERT INTO CVR (CONCEPTO, RELACION, ARGUMENTO, VARIABLE_, DATO) VALUES
  ('0440', 'No', 'No', 'SaldoModulo', 'PR'),
  ('0440', 'No', 'No', 'REDONDEO',    'S');
INSERT INTO CMP (CLASE_PRE, DESCRIPCION, CPTO_K) VALUES
  ('LIBI', 'PRESTAMO LIBRE INVERSION',      '0440');
INSERT INTO MSP (N_PRESTAMO, EMPLEADO, CLASE_PRE, VALOR, MONTO_T, ACUM_PAG, ACUM_SEG, PLAZO, CUOTA, ESTADO) VALUES
  ('PR0871', '1010', 'LIBI', 2000000, 2000000, 1900000, 0, 10, 200000, 'A');
INSERT INTO NVN (TIPO_NOM, CLASE_NOM, ANO, MES, PERIODO, EMPLEADO, CONCEPTO, OPERACION, HORAS, VALOR, F_NOVEDAD, CCOSTO, N_PRESTAMO) VALUES
  ('01', 'MEN', '2026', '03', '01', '1010', '0440', '', 0, 200000, '20260301', '100', 'PR0871');
