#pragma once

#include <QStringView>

// The calculation's messages, beyond the windows' designed captions; the steps' texts stand beside their view.
namespace Texts {

// %1 is MaxProblemSize.
inline constexpr QStringView ProblemTooLarge = u"Размер задачи больше %1: расчёт невозможен.";
inline constexpr QStringView NoAdmissibleAssignment =
    u"Допустимого назначения не существует: запреты не позволяют назначить всех.";

} // namespace Texts
