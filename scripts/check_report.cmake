# How the checks end: every fault on a line of its own under the heading, or one line saying
# what passed.
function(check_report tool faults_var heading passed)
  if(${faults_var})
    list(JOIN ${faults_var} "\n  " text)
    message(FATAL_ERROR "${tool}: ${heading}:\n  ${text}")
  endif()
  message(STATUS "${tool}: ${passed}")
endfunction()
