-- The company's two payrolls: monthly staff (type 01, class MEN, 30 days a period) and
-- half-monthly plant staff (type 02, class QUI, 15 days a period). From July 2025 to July 2026
-- the legal working week is 44 hours (Ley 2101 de 2021): 220 hours a month, the divisor of the
-- hourly salary, and 220 / 30 = 7.333... hours a day of the 30-day month.
INSERT INTO TNM (CNSTNM, TIPO_NOM, DESCRIPCION, HORS_POR_MES, HRS_DIA, DIAS_P) VALUES
  (1, '01', 'NOMINA MENSUAL', 220, 220.0 / 30, 30),
  (2, '02', 'NOMINA QUINCENAL', 220, 220.0 / 30, 15);
INSERT INTO CNM (CLASE_NOM, DESCRIPCION, DIAS_VAC, PRIM_VAC, TP_PRIM, DIAS_P_SERV, CLASE_ANTG) VALUES
  ('MEN', 'EMPLEADOS ADMINISTRATIVOS', 15, 0, '', 30, '01'),
  ('QUI', 'OPERARIOS DE PLANTA', 15, 0, '', 30, '01');
INSERT INTO NOM (TIPO_NOM, CLASE_NOM, DESCRIPCION, CALENDARIO, MND_PATRON, NIT, RAZON_SOCIAL) VALUES
  ('01', 'MEN', 'NOMINA MENSUAL ADMINISTRATIVOS', 'C', 'COP', '900123456', 'INDUSTRIAS ANDINAS DEMO SAS'),
  ('02', 'QUI', 'NOMINA QUINCENAL PLANTA', 'C', 'COP', '900123456', 'INDUSTRIAS ANDINAS DEMO SAS');

-- Run settings (VSV). An employee who retires inside the period without a final settlement is
-- still liquidated, up to the retirement date ("liq:CtrolRet" "S"). Amounts are rounded to the
-- peso: "Liq:Redondeo" "S" is the rounding code of every concept that has none of its own. The
-- run loads the holidays of its payroll class (03-holidays-2026.sql) into its day table
-- ("liq:CargaDNH" "S"), so a holiday is paid as a holiday.
INSERT INTO VSV (CLAVE, TIPO, DESCRIPCION, VALOR) VALUES
  ('liq:CtrolRet', 'Alfanumerica', 'Control de Retirados sin LQE', 'S'),
  ('liq:CargaDNH', 'Alfanumerica', 'Cargar Dias No Habiles', 'S'),
  ('Liq:Redondeo', 'Alfanumerica', 'Reondeo por Defecto en la liquidacion ', 'S');
