<?xml version="1.0" encoding="windows-1252"?>
<!-- Shows the tax summary handed to the finance program: the return's main
     amounts and the tax tips chosen for it. -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:output method="html" encoding="windows-1252"/>
  <xsl:template match="/MavletData">
    <html>
      <head><title>Mavlet Tax Summary</title></head>
      <body style="font-family: Arial, sans-serif; font-size: 10pt">
        <xsl:apply-templates select="TaxReturnSummary"/>
        <h2>Tax Tips</h2>
        <xsl:for-each select="TaxTips/TaxTip">
          <p><xsl:value-of select="text"/></p>
          <xsl:if test="subText">
            <ul><xsl:for-each select="subText"><li><xsl:value-of select="."/></li></xsl:for-each></ul>
          </xsl:if>
        </xsl:for-each>
      </body>
    </html>
  </xsl:template>
  <xsl:template match="TaxReturnSummary">
    <h1>Tax Summary for <xsl:value-of select="Name"/></h1>
    <p>Return: <xsl:value-of select="Filepath"/></p>
    <table>
      <tr><td>Total income</td><td align="right"><xsl:value-of select="TotalIncome"/></td></tr>
      <tr><td>Adjustments</td><td align="right"><xsl:value-of select="Adjustments"/></td></tr>
      <tr><td>Adjusted gross income</td><td align="right"><xsl:value-of select="AdjustedGrossIncome"/></td></tr>
      <tr><td>Deduction</td><td align="right"><xsl:value-of select="Deduction"/></td></tr>
      <tr><td>Exemptions</td><td align="right"><xsl:value-of select="PersonalExemptions"/></td></tr>
      <tr><td>Taxable income</td><td align="right"><xsl:value-of select="TaxableIncome"/></td></tr>
      <tr><td>Tax</td><td align="right"><xsl:value-of select="Tax"/></td></tr>
      <tr><td>Credits</td><td align="right"><xsl:value-of select="Credits"/></td></tr>
      <tr><td>Self-employment tax</td><td align="right"><xsl:value-of select="SelfEmploymentTax"/></td></tr>
      <tr><td>Other taxes</td><td align="right"><xsl:value-of select="OtherTaxes"/></td></tr>
      <tr><td>Tax withheld</td><td align="right"><xsl:value-of select="TaxWithheld"/></td></tr>
      <tr><td>Estimated tax paid</td><td align="right"><xsl:value-of select="TaxPaid"/></td></tr>
      <tr><td>Earned income credit</td><td align="right"><xsl:value-of select="EarnedIncomeCredit"/></td></tr>
      <tr><td>Other payments</td><td align="right"><xsl:value-of select="OtherPayments"/></td></tr>
      <tr><td>Refund</td><td align="right"><xsl:value-of select="TaxRefund"/></td></tr>
      <tr><td>Amount you owe</td><td align="right"><xsl:value-of select="TaxAmt"/></td></tr>
    </table>
  </xsl:template>
</xsl:stylesheet>
