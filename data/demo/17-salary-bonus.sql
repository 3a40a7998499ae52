-- A salary bonus (concept 0035, policy LQ011, the multi-method value concept): 1010, the systems
-- engineer, is paid every month a bonus of 10 % of her basic monthly salary, agreed in her
-- contract for the service she renders. The law fixes no amount for such a bonus; the company
-- does.
--
-- It is salary. Under article 127 of the Código Sustantivo del Trabajo everything the worker
-- receives in money as the direct pay of the service is salary, whatever it is called, bonuses
-- included; only what the employer grants occasionally and by mere liberality, or what the
-- parties expressly agree is not salary (article 128), is not. A bonus paid with every month's
-- salary as a percentage of it pays the service: it enters the social-security contribution
-- base (Ley 100 de 1993, art. 18; the grouping IBCP of 12-employer-contributions.sql, which the
-- health and pension contributions use too), the base of the family compensation fund, SENA and
-- ICBF (Ley 21 de 1982, art. 17), and the labour income the withholding looks at (grouping RTOR
-- of 09-withholding.sql).
--
-- The concept: "TpPorcSal" "B", the monthly salary (the hourly salary x the payroll type's 220
-- hours a month: 6,800,000 / 220 x 220 = 6,800,000), "PorcSal" 1000 (10.00 %): 680,000, rounded
-- to the peso ("REDONDEO" "S"). It is paid only to the employees of the datum "10PCT" of the
-- employee grouping BONIFICA: 1010. Priority 35, after the basic salary and the Sundays and
-- before the transport subsidy and every contribution, which take it into their bases.
--
-- What it changes for 1010 (March 2026, monthly payroll 01/MEN):
--   contribution base 6,800,000 + 680,000 = 7,480,000 = 4.27 minimum salaries (1,750,905):
--     health 4 % = 299,200; pension 5 % = 374,000, of which the 1 % above 4 % is the pension
--     solidarity fund (0312, from 4 minimum salaries): 74,800, and 0310 keeps 299,200;
--   family compensation fund 4 % of 7,480,000 = 299,200 (the company's cost); below 10 minimum
--     salaries: no SENA, no ICBF;
--   withholding: 7,480,000 less the contributions (299,200 + 299,200 + 74,800 = 673,200) =
--     6,806,800, less the exempt 25 % (1,701,700, below 3,447,955 and under the overall cap of
--     40 %, 2,722,720): 5,105,100 = 97.47 UVT of 52,374, in the 19 % bracket:
--     (5,105,100 - 95 x 52,374) x 0.19 = 129,570 x 0.19 = 24,618.30, to the nearest thousand
--     25,000 (without the bonus she was below 95 UVT and withheld nothing);
--   earnings 7,480,000, deductions 299,200 + 299,200 + 74,800 + 25,000 = 698,200, net
--     6,781,800 (6,256,000 without the bonus).
INSERT INTO CPT (CONCEPTO, DESCRIPCION, TIPO, PRIORIDAD, ACUMULA, FACTOR, POL_PERIOD, ESTADO,
                 AGRUP_TRAB, DATO) VALUES
  ('0035', 'BONIFICACION SALARIAL 10%', '1', 35, 'S', 0, 'LQ011', '', 'BONIFICA', '10PCT');

INSERT INTO OGR (OFICIO, AGRUPACION, DATO, DESCRIPCION) VALUES
  ('1010', 'BONIFICA', '10PCT', 'BONIFICACION SALARIAL 10%');

INSERT INTO CVR (CONCEPTO, RELACION, ARGUMENTO, VARIABLE_, DATO) VALUES
  ('0035', 'No', 'No', 'TpPorcSal', 'B'),     -- the monthly salary ...
  ('0035', 'No', 'No', 'PorcSal',   '1000'),  -- ... at 10.00 %
  ('0035', 'No', 'No', 'REDONDEO',  'S');     -- to the peso

-- Salary: in the contribution base of the employee's and the employer's contributions and in
-- the withholding's ordinary labour income.
INSERT INTO CAD (AGRUPACION, CONCEPTO, DESCRIPCION, SIGNO, PORCENT) VALUES
  ('IBCP', '0035', 'BONIFICACION SALARIAL 10%', '+', 100),
  ('RTOR', '0035', 'BONIFICACION SALARIAL 10%', '+', 100);
