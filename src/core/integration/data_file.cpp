/*
 * Hands text groups to the panel's data sink in one append each and turns a failed outcome into an
 * exception carrying the file and error number, from which the user's message is formed later.
 */
#include "core/integration/data_file.h"

#include <cerrno>

namespace kalvo {

void AppendDataLine(Panel& p, std::string_view lines, DataGroup group) {
  std::string text(lines);
  // Joined before the call, so the group and its line end reach the sink together; an empty group
  // still sends a bare CR LF.
  text += "\r\n";
  const DataAppendResult r = p.dataSink().append(text, group);
  switch (r.outcome) {
    case DataAppend::Written:
      return;
    case DataAppend::CannotOpen:
      throw DataFileFailure(r.file, r.error, "data file cannot be opened");
    case DataAppend::CannotWrite:
      throw DataFileFailure(r.file, r.error, "data file cannot be written");
  }
}

// The system's reason in the user's words.
Message DataFileFailure::message() const {
  // Stays in force for any error number not listed below.
  const char* reason = "ошибка записи";
  switch (m_error) {
    case EACCES:
    case EPERM:
      reason = "нет доступа";
      break;
    case EROFS:
      reason = "диск только для чтения";
      break;
    case ENOENT:
    case ENOTDIR:
      reason = "нет такой папки";
      break;
    case EISDIR:
      reason = "на этом месте папка";
      break;
    case ENOSPC:
    case EDQUOT:
      reason = "нет места на диске";
      break;
    case EFBIG:
      reason = "файл слишком велик";
      break;
    case ELOOP:
      reason = "это символическая ссылка";
      break;
    default:
      break;
  }
  return {MessageId::DataFileNotWritten, {m_path.string(), reason}};
}

// Returned without a line end: AppendDataLine adds one, and a second would leave a blank line.
std::string HeaderRecord(const Model& m, NumberFormat fmt) {
  auto n = [&](Real v) { return formatNumber(v.v, fmt); };
  return "m1= " + n(m.m1) + "    m2= " + n(m.m2) + "    q1= " + n(m.q1) + "    q2= " + n(m.q2) + "    Xn= " + n(m.Xn) +
         "    Yn= " + n(m.Yn) + "    VXn= " + n(m.VXn) + "    VYn= " + n(m.VYn) + "    Rz= " + n(m.Rz);
}

}  // namespace kalvo
