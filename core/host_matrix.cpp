/*
 * Reserves arena memory for one matrix and lets the host's constructor, assignment and destructor
 * work on it in place.
 */
#include "core/host_matrix.h"

#include "kit/host_routines.h"

CHostMatrix::CHostMatrix() : addr_(kit::HostArenaAlloc(kHostMatrixSize, 16)) { kMatrixConstruct(addr_); }

CHostMatrix::~CHostMatrix() { kMatrixDestroy(addr_); }

void CHostMatrix::Assign(HostAddr source) const { kMatrixAssign(addr_, source); }

CMatrix4 CHostMatrix::Rows() const { return kit::Read<CMatrix4>(addr_); }
