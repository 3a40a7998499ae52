-- An agreement payroll: payroll type 03, class MEN (the monthly staff's class, its holidays and
-- vacation rules), for the people the company employs under agreements (contracts with a
-- client) rather than on its own payrolls. It is run by agreement, not by employee:
--   tobra run --db build/demo.db --type 03 --class MEN --year 2026 --month 3 --period 1 \
--     --criterion CONVENIO --from 001 --to 001 --yes
-- walks the employees of the agreements 001 to 001 whose agreement period is open (CPV), with
-- the agreement's organisation data (cost centre 300, the client's site) laid over their own.
-- `tobra demo` runs the payrolls 01/MEN and 02/QUI only: this one adds nothing to their reports.
--
-- 1013 works under agreement 001 at 4,000,000 a month, 30 days in March 2026 (hand-worked):
--   0001 basic salary          4,000,000.00  220 hours (30 days x 220 / 30)
--   0300 health 4 %              160,000.00  4 % of 4,000,000
--   0310 pension 4 %             160,000.00  4 % of 4,000,000
--   0520 family fund 4 %         160,000.00  4 % of 4,000,000 (employer's, "other")
--   no transport subsidy: 4,000,000 is above two minimum salaries (2 x 1,750,905 = 3,501,810);
--   no withholding: (4,000,000 - 320,000) less the 25 % exempt part is 2,760,000, 52.7 UVT of
--   52,374, below the 95 UVT where the table starts.
--   net 4,000,000 - 320,000 = 3,680,000, every movement in cost centre 300.
INSERT INTO TNM (CNSTNM, TIPO_NOM, DESCRIPCION, HORS_POR_MES, HRS_DIA, DIAS_P) VALUES
  (3, '03', 'NOMINA DE CONVENIOS', 220, 220.0 / 30, 30);
INSERT INTO NOM (TIPO_NOM, CLASE_NOM, DESCRIPCION, CALENDARIO, MND_PATRON, NIT, RAZON_SOCIAL) VALUES
  ('03', 'MEN', 'NOMINA CONVENIOS DE OBRA', 'C', 'COP', '900123456', 'INDUSTRIAS ANDINAS DEMO SAS');
INSERT INTO CPR (TIPO_NOM, CLASE_NOM, ANO, MES, PERIODO, DESCRIPCION, F_INI, F_FIN, TIPOPERIODO) VALUES
  ('03', 'MEN', '2026', '03', '01', 'MARZO 2026', '20260301', '20260331', 'N');
-- Every input module has sent its data for the period, as for the other payrolls.
INSERT INTO TEV (TIPO_NOM, CLASE_NOM, ANO, MES, PERIODO, ENVIO, DESCRIPCION, ESTADO)
  SELECT '03', 'MEN', ANO, MES, PERIODO, ENVIO, DESCRIPCION, ESTADO FROM TEV
  WHERE TIPO_NOM = '01' AND CLASE_NOM = 'MEN' AND ANO = '2026' AND MES = '03' AND PERIODO = '01';

-- The agreement's period of March 2026 is open (blank ESTADO_NOM).
INSERT INTO CPV (CONVENIO, ANO, MES, PERIODO, DESCRIPCION, F_INI, F_FIN, ESTADO_NOM) VALUES
  ('001', '2026', '03', '01', 'MARZO 2026 OBRA PUENTE NORTE', '20260301', '20260331', '');

INSERT INTO EMP (EMPLEADO, APELLIDO, NOMBRE, SEXO, TIPO_NOM, CLASE_NOM, CCOSTO, AREA, DPTO, OFICIO,
                 ESTADO, F_INGRESO, F_ANTIGUEDAD, F_RETIRO, TP_CONTR, CLASE_VAC, IND_P_LIQ) VALUES
  ('1013', 'NAVARRO QUINTERO', 'MATEO', 'M', '03', 'MEN', '100', 'ADM', 'OBRAS', 'INGENIERO',
   '', '20250801', '20250801', NULL, 'I', 'MEN', '1');
INSERT INTO HSL (EMPLEADO, F_AUMENTO, SALARIO, TIPO_NOM, TPSALARIO, COD_MOTIVO) VALUES
  ('1013', '20260101', 4000000, '03', 'F', 'AJ');
INSERT INTO ESE (EMP_SS, SUCURSAL, SERVICIO, EMPLEADO, F_VIGENCIA, SAL_REP, ESTADO, SAL_INT, SAL_FIJO) VALUES
  ('EPS010', '', 'SA', '1013', '20250801', 4000000, '', 'N', 1),
  ('230301', '', 'PE', '1013', '20250801', 4000000, '', 'N', 1);
-- His row under agreement 001: the same payroll, the client's site as cost centre.
INSERT INTO EMPV (EMPLEADO, CONVENIO, F_INI, ESTADO, F_ANTIGUEDAD, SALARIO, TIPO_NOM, CLASE_NOM,
                  AREA, DPTO, OFICIO, CCOSTO) VALUES
  ('1013', '001', '20250801', '', '20250801', 4000000, '03', 'MEN', 'OBR', 'OBRAS', 'INGENIERO',
   '300');
-- Like every employee of the company, he is of the employer's contributions (APORTES PARAFISCAL).
INSERT INTO OGR (OFICIO, AGRUPACION, DATO, DESCRIPCION) VALUES
  ('1013', 'APORTES', 'PARAFISCAL', 'APORTES PARAFISCALES');
