-- Legal values decreed for 2025 and 2026: monthly minimum salary, monthly transport subsidy and
-- the tax value unit (UVT).
INSERT INTO ESSO (ANO, CLAVE, VALOR) VALUES
  ('2025', 'SALARIOS', 1423500), ('2025', 'SUBTRANSP', 200000), ('2025', 'UVT', 49799),
  ('2026', 'SALARIOS', 1750905), ('2026', 'SUBTRANSP', 249095), ('2026', 'UVT', 52374);

-- System values: the legal minimum salary in force, the integral salaries (labour relation
-- INTEGRAL; 30% of an integral salary stands for the benefits it includes, 70% is salary), the
-- day type of an ordinary day ("1"; holidays are "F" in DNH) and the codes
-- of the input modules whose sending the run checks (loans, shifts, garnishments,
-- incapacities, allowances, absences, imports, final settlements, adjustments, pending
-- novelties, savings; 10-sends.sql records what each sent for the period).
INSERT INTO VSY (CNSVSY, SAL_MIN_LEGA, SAL_MIN_EMPR, PORC_SAL_INT, REL_SALIN, CLASE_DIA, ENVIO_PREST,
                 ENVIO_TURNO, ENVIO_EMB, ENVIO_INCAP, ENVIO_AUX, ENVIO_AUS, ENVIO_IMP, ENVIO_VIN,
                 ENVIO_AJU, ENVIO_PEN, ENVIO_AHE)
  VALUES (1, 1750905, 1750905, 30, 'INTEGRAL', '1', 'PR', 'TU', 'EM', 'IN', 'AX', 'AU', 'IE', 'LD', 'AJ',
          'NP', 'AH');

-- The withholding profile of the company.
INSERT INTO PRF (PRFCNS, CLASE_TIMP) VALUES (1, 'ORDINARIO');
