// The pending-modules check before a desktop run: the input modules configured in the system
// variables that have sent nothing for the payroll and period are listed to the user, who
// decides whether the liquidation goes on.
#include <string>

#include "frame/run_context.h"
#include "platform/data/errors.h"
#include "platform/data/tables/payroll.h"
#include "platform/data/tables/sends.h"
#include "platform/data/trace.h"
#include "platform/runtime/text.h"
#include "platform/runtime/ui.h"
#include "platform/veks/sql_literal.h"

namespace tobra::frame {

namespace {

using veks::FNSQLFMT;

// One input module: its code in the system variables, its sent flag and its listed name.
struct Module {
  Text<2> VSY_Record::*code;
  Text<4> LOC_Run::*flag;
  const char* name;
};

// In the order a sent row's code is compared with the configured codes.
constexpr Module kCompared[] = {
    {&VSY_Record::ENVIO_PREST, &LOC_Run::ENVIO_PREST, "PRESTAMOS"},
    {&VSY_Record::ENVIO_TURNO, &LOC_Run::ENVIO_TURNO, "TURNO"},
    {&VSY_Record::ENVIO_EMB, &LOC_Run::ENVIO_EMB, "EMBARGOS"},
    {&VSY_Record::ENVIO_INCAP, &LOC_Run::ENVIO_INCAP, "INCAPACIDADES"},
    {&VSY_Record::ENVIO_AUX, &LOC_Run::ENVIO_AUX, "AUXILIOS"},
    {&VSY_Record::ENVIO_AUS, &LOC_Run::ENVIO_AUS, "AUSENCIAS"},
    {&VSY_Record::ENVIO_IMP, &LOC_Run::ENVIO_IMP, "IMPORTACION/EXPORTACION"},
    {&VSY_Record::ENVIO_VIN, &LOC_Run::ENVIO_VIN, "LIQUIDACIONES DEFINITIVAS"},
    {&VSY_Record::ENVIO_AJU, &LOC_Run::ENVIO_AJU, "AJUSTE"},
    {&VSY_Record::ENVIO_PEN, &LOC_Run::ENVIO_PEN, "NOVEDADES PENDIENTES"},
    {&VSY_Record::ENVIO_AHE, &LOC_Run::ENVIO_AHE, "AHORROS"},
};

// Positions in kCompared of the modules in the order the missing ones are listed.
constexpr int kListed[] = {1, 2, 3, 0, 4, 5, 6, 7, 8, 9, 10};

}  // namespace

bool RunContext::VERIFICA_ENVIOS() {
  // 1.
  for (Text<4> LOC_Run::*flag :
       {&LOC_Run::ENVIO_TURNO, &LOC_Run::ENVIO_EMB, &LOC_Run::ENVIO_CESANT,
        &LOC_Run::ENVIO_PRIMAS, &LOC_Run::ENVIO_INCAP, &LOC_Run::ENVIO_PREST,
        &LOC_Run::ENVIO_AUX, &LOC_Run::ENVIO_AUS, &LOC_Run::ENVIO_IMP, &LOC_Run::ENVIO_VIN,
        &LOC_Run::ENVIO_AJU, &LOC_Run::ENVIO_PEN, &LOC_Run::ENVIO_AHE})
    LOC.*flag = "0";
  LOC.MENSAJE = "";
  // 2. The modules sent for the payroll and period. A failed read leaves every module missing:
  // the user is then shown all of them.
  const std::string statement =
      " SELECT * FROM TEV  WHERE  TEV.TIPO_NOM = " + FNSQLFMT(GLO.TIPO_NOM) + " AND " +
      " TEV.CLASE_NOM = " + FNSQLFMT(GLO.CLASE_NOM) + " AND " + " TEV.ANO = " +
      FNSQLFMT(GLO.ANO) + " AND " + " TEV.MES = " + FNSQLFMT(GLO.MES) + " AND " +
      " TEV.PERIODO = " + FNSQLFMT(GLO.PRD) + " " + " ORDER BY TEV.ENVIO";
  LOC.FILTRADO = statement;
  if (send(TEV, statement)) {
    // 3. A row marks the first configured module whose code it carries.
    int rc;
    while ((rc = TEV.next()) == 0) {
      const std::string sent = rt::code(TEV.ENVIO.raw());
      for (const Module& m : kCompared) {
        if (rt::code((VSY.*m.code).raw()) != sent) continue;
        LOC.*m.flag = "1";
        break;
      }
    }
    if (rc != data::kNoCurrentRecord) ERROR_SQL();
  }
  // 4. The modules still missing, in listing order.
  LOC.MENSAJE = "";
  for (int i : kListed) {
    const Module& m = kCompared[i];
    if ((LOC.*m.flag).trim() != "0") continue;
    LOC.ENVIOM = m.name;
    MENSAJE_();
  }
  if (LOC.MENSAJE.trim().empty()) return true;
  const unsigned answer = rt::message(
      "EXISTEN MODULOS PENDIENTES PARA GENERAR A NOMINA,  ESTOS SON: ||" + LOC.MENSAJE.trim() +
          "||DESEA CONTINUAR",
      "REVISE POR FAVOR", rt::Icon::Exclamation, rt::ButtonOk | rt::ButtonNo, rt::ButtonOk);
  return answer == rt::ButtonOk;
}

void RunContext::MENSAJE_() {
  if (!rt::upper(LOC.MENSAJE.trim()).empty())
    LOC.MENSAJE = LOC.MENSAJE.trim() + ", " + LOC.ENVIOM.trim();
  else
    LOC.MENSAJE = LOC.ENVIOM.trim();
}

}  // namespace tobra::frame
