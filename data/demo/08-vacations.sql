-- Vacation spells: 1009 takes 15 working days from 9 March 2026 and is back on 31 March
-- (F_REG_R is the first working day after the spell; the 23 March holiday falls inside it).
INSERT INTO VAC (EMPLEADO, ANO, CNS, F_SAL_P, F_REG_P, IND_VAC, DIAS_VAC, F_SAL_R, F_REG_R, DIAS_T,
                 ESTADO, APELLIDO, TIPO_NOM, CLASE_NOM, CCOSTO) VALUES
  ('1009', 2025, 1, '20260309', '20260331', '1', 15, '20260309', '20260331', 15, '1',
   'MORALES SUAREZ', '01', 'MEN', '200');
