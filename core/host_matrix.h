#pragma once
// A matrix in the host's own layout that the module owns, for host routines that take a matrix as their object
// (MatrixAssign) or keep reading it. It lives in host-visible memory, is built empty by the host's constructor
// when the module is loaded and destroyed by the host's destructor when it is unloaded.
#include "core/maths.h"
#include "kit/host_memory.h"

class CHostMatrix {
 public:
  CHostMatrix();
  ~CHostMatrix();
  CHostMatrix(const CHostMatrix&) = delete;
  CHostMatrix& operator=(const CHostMatrix&) = delete;

  HostAddr Addr() const { return addr_; }
  // := the source matrix, through the host's assignment.
  void Assign(HostAddr source) const;
  // The right, forward, up and position rows.
  CMatrix4 Rows() const;

 private:
  HostAddr addr_;
};
